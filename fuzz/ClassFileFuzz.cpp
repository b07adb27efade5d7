// Fuzz target: the Java class-file reader and the declaration text of what it reads.
#include "analysis/JavaClassFile.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream stream(std::string(reinterpret_cast<const char*>(data), size));
    modelyard::JavaClassFile classFile;
    if (classFile.read(stream)) {
        classFile.declarationText();
        classFile.referencedClasses();
    }
    return 0;
}
