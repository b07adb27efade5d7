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
            workers_.emplace_back([this](std::stop_token stop) { work(stop); });
    } catch (const std::system_error&) {
        // No more threads to be had: those there are read, and the run reads the rest.
    }
}

ClassFileReadAhead::~ClassFileReadAhead()
{
    for (std::jthread& worker : workers_)
        worker.request_stop();
    // A worker waiting for the window wakes when the count changes, sees the stop and ends.
    held_.fetch_add(1, std::memory_order_acq_rel);
    held_.notify_all();
    // Joined here, while everything they use is still there.
    workers_.clear();
}

void ClassFileReadAhead::work(std::stop_token stop)
{
    for (std::size_t i; !stop.stop_requested() && (i = next_++) < paths_.size();) {
        for (std::size_t held = held_.load(std::memory_order_acquire); held >= window;
             held = held_.load(std::memory_order_acquire)) {
            if (stop.stop_requested())
                return;
            held_.wait(held, std::memory_order_acquire);
        }
        Slot& slot = slots_[i];
        std::uint8_t expected = waiting;
        // The run may have read it itself, or let it go, before this worker came to it.
        if (!slot.state.compare_exchange_strong(expected, claimed, std::memory_order_acq_rel))
            continue;
        slot.reading = readClassFile(paths_[i].c_str());
        held_.fetch_add(1, std::memory_order_acq_rel);
        slot.state.store(done, std::memory_order_release);
        slot.state.notify_all();
    }
}

bool ClassFileReadAhead::settle(Slot& slot)
{
    std::uint8_t state = slot.state.load(std::memory_order_acquire);
    while (state == claimed) {
        slot.state.wait(claimed, std::memory_order_acquire);
        state = slot.state.load(std::memory_order_acquire);
    }
    return state == done;
}

void ClassFileReadAhead::release(Slot& slot)
{
    slot.reading = ClassFileReading();
    slot.state.store(gone, std::memory_order_relaxed);
    // Workers wait only while the window is full.
    if (held_.fetch_sub(1, std::memory_order_acq_rel) >= window)
        held_.notify_all();
}

std::optional<ClassFileReading> ClassFileReadAhead::take(std::string_view path)
{
    const auto found = indexes_.find(path);
    if (found == indexes_.end())
        return std::nullopt;
    Slot& slot = slots_[found->second];
    std::uint8_t expected = waiting;
    // No worker came to it yet: read here rather than wait for one.
    if (slot.state.compare_exchange_strong(expected, gone, std::memory_order_acq_rel))
        return readClassFile(paths_[found->second].c_str());
    if (!settle(slot))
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
    std::uint8_t expected = waiting;
    if (!slot.state.compare_exchange_strong(expected, gone, std::memory_order_acq_rel) && settle(slot))
        release(slot);
}

}  // namespace modelyard
