#include "analysis/ClassFileReading.h"

#include "analysis/JavaClassFile.h"
#include "foundation/FileStream.h"

#include <algorithm>
#include <system_error>

namespace modelyard {
namespace {

// A source name from a class file as a bare file name: a name with folders keeps
// its last part, so that a class file cannot steer the analysis to other files.
// Empty when nothing usable is left.
std::string bareFileName(std::string_view name)
{
    const std::size_t cut = name.find_last_of("/\\");
    if (cut != std::string_view::npos)
        name.remove_prefix(cut + 1);
    if (name == "." || name == "..")
        return {};
    return std::string(name);
}

// Line ends become line feeds, in place: a CR LF pair one, a lone CR one.
void makeLineFeeds(std::string& text)
{
    if (text.find('\r') == std::string::npos)
        return;
    std::size_t to = 0;
    for (std::size_t from = 0; from < text.size(); ++from) {
        if (text[from] == '\r' && from + 1 < text.size() && text[from + 1] == '\n')
            continue;
        text[to++] = text[from] == '\r' ? '\n' : text[from];
    }
    text.resize(to);
}

// The first line of a declaration text names the class's source file; the source
// name stays empty when it does not. Line ends become line feeds.
void splitDeclarationText(std::string text, ClassFileReading& reading)
{
    if (text.compare(0, javaSourceFileLeadIn.size(), javaSourceFileLeadIn) != 0)
        return;
    makeLineFeeds(text);
    const std::size_t lineEnd = text.find('\n');
    reading.sourceName =
        bareFileName(std::string_view(text).substr(javaSourceFileLeadIn.size(), lineEnd - javaSourceFileLeadIn.size()));
    if (reading.sourceName.empty() || lineEnd == std::string::npos)
        return;
    text.erase(0, lineEnd + 1);
    reading.declarationText = std::move(text);
}

}  // namespace

ClassFileReading readClassFile(const char* path)
{
    ClassFileReading reading;
    FileStream file;
    if (!file.open(path, FileAccess::read))
        return reading;
    reading.outcome = ClassFileReading::Outcome::notReadable;
    JavaClassFile classFile;
    if (!classFile.read(file))
        return reading;
    reading.outcome = ClassFileReading::Outcome::read;
    splitDeclarationText(classFile.declarationText(), reading);
    reading.className = classFile.classNameText();
    reading.referencedClasses = classFile.referencedClasses();
    return reading;
}

unsigned ClassFileReadAhead::defaultThreads()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
}

ClassFileReadAhead::ClassFileReadAhead(std::vector<std::string> paths, unsigned threads)
{
    // A path given twice is read once. The keys point into the paths, which the
    // room made first keeps where they are.
    paths_.reserve(paths.size());
    indexes_.reserve(paths.size());
    for (std::string& path : paths) {
        if (indexes_.contains(path))
            continue;
        paths_.push_back(std::move(path));
        indexes_.emplace(paths_.back(), paths_.size() - 1);
    }
    slots_ = std::make_unique<Slot[]>(paths_.size());
    const std::size_t count = std::min<std::size_t>(threads, paths_.size());
    try {
        for (std::size_t n = 0; n < count; ++n)
            workers_.emplace_back([this] { work(); });
    } catch (const std::system_error&) {
        // No more threads to be had: those there are read, and the run reads the rest.
    }
}

ClassFileReadAhead::~ClassFileReadAhead()
{
    {
        std::lock_guard<std::mutex> guard(lock_);
        ending_ = true;
    }
    roomMade_.notify_all();
    // Joined here, while everything they use is still there.
    workers_.clear();
}

void ClassFileReadAhead::work()
{
    std::unique_lock<std::mutex> lock(lock_);
    for (;;) {
        roomMade_.wait(lock, [this] { return ending_ || held_ < window; });
        if (ending_ || next_ >= paths_.size())
            return;
        const std::size_t i = next_++;
        Slot& slot = slots_[i];
        // The run may have read it itself, or let it go, before a worker came to it.
        if (slot.state != State::waiting)
            continue;
        slot.state = State::claimed;
        lock.unlock();
        ClassFileReading reading = readClassFile(paths_[i].c_str());
        lock.lock();
        slot.reading = std::move(reading);
        slot.state = State::done;
        ++held_;
        if (runWaits_)
            readingDone_.notify_one();
    }
}

bool ClassFileReadAhead::settle(std::unique_lock<std::mutex>& lock, Slot& slot)
{
    runWaits_ = true;
    readingDone_.wait(lock, [&slot] { return slot.state != State::claimed; });
    runWaits_ = false;
    return slot.state == State::done;
}

void ClassFileReadAhead::release(Slot& slot)
{
    slot.reading = ClassFileReading();
    slot.state = State::gone;
    // The room of one reading: one waiting worker.
    if (--held_ < window)
        roomMade_.notify_one();
}

std::optional<ClassFileReading> ClassFileReadAhead::take(std::string_view path)
{
    const auto found = indexes_.find(path);
    if (found == indexes_.end())
        return std::nullopt;
    Slot& slot = slots_[found->second];
    std::unique_lock<std::mutex> lock(lock_);
    // No worker came to it yet: read here rather than wait for one.
    if (slot.state == State::waiting) {
        slot.state = State::gone;
        lock.unlock();
        return readClassFile(paths_[found->second].c_str());
    }
    if (!settle(lock, slot))
        return std::nullopt;
    std::optional<ClassFileReading> reading(std::move(slot.reading));
    release(slot);
    return reading;
}

void ClassFileReadAhead::letGo(std::string_view path)
{
    const auto found = indexes_.find(path);
    if (found == indexes_.end())
        return;
    Slot& slot = slots_[found->second];
    std::unique_lock<std::mutex> lock(lock_);
    if (slot.state == State::waiting)
        slot.state = State::gone;
    else if (settle(lock, slot))
        release(slot);
}

}  // namespace modelyard
