// Runs a fuzz target without a fuzzing engine: over every file of the corpus folders
// given, then over a fixed number of mutations of them made with a fixed seed, so
// that CI repeats the same inputs every time. Built with clang's libFuzzer instead,
// the same target is a real fuzzer.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::string> readCorpus(const std::vector<std::string>& folders)
{
    std::vector<std::filesystem::path> files;
    for (const std::string& folder : folders) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
            if (entry.is_regular_file())
                files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<std::string> inputs;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return inputs;
}

// Flips, cuts, repeats and inserts bytes, as a fuzzer's simplest mutations do.
std::string mutate(std::string input, std::mt19937& random)
{
    int steps = 1 + static_cast<int>(random() % 4);
    for (int step = 0; step < steps; ++step) {
        std::size_t at = input.empty() ? 0 : random() % input.size();
        switch (random() % 5) {
        case 0:
            if (!input.empty())
                input[at] = static_cast<char>(input[at] ^ (1u << (random() % 8)));
            break;
        case 1:
            input.resize(at);
            break;
        case 2:
            input.insert(at, 1, static_cast<char>(random()));
            break;
        case 3:
            if (!input.empty())
                input[at] = static_cast<char>(std::vector<unsigned char>{0, 0xFF, 0x7F, 0x80}[random() % 4]);
            break;
        default:
            input.insert(at, input.substr(at, random() % 16));
            break;
        }
    }
    return input;
}

void run(const std::string& input)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

}  // namespace

int main(int argc, char** argv)
{
    int mutations = 0;
    std::vector<std::string> folders;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--mutations=", 12) == 0)
            mutations = std::atoi(argv[i] + 12);
        else
            folders.emplace_back(argv[i]);
    }
    std::vector<std::string> corpus = readCorpus(folders);
    if (corpus.empty()) {
        std::fprintf(stderr, "no corpus files\n");
        return 1;
    }
    for (const std::string& input : corpus)
        run(input);
    std::mt19937 random(20261221);
    for (int i = 0; i < mutations; ++i)
        run(mutate(corpus[random() % corpus.size()], random));
    std::printf("%zu corpus inputs and %d mutations ran\n", corpus.size(), mutations);
    return 0;
}
