#pragma once
// A class file read into what the analysis takes from it, and the class files of a
// run read ahead on worker threads while the analysis builds the model from the
// ones before.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

namespace modelyard {

// What a class file gives the analysis. Made without touching anything but the file,
// so that it can be made on any thread.
struct ClassFileReading {
    enum class Outcome : std::uint8_t { notOpened, notReadable, read };

    Outcome outcome = Outcome::notOpened;
    // The source file that the declaration text's first line names, as a bare file
    // name; empty when the class names none (it is then not analysed).
    std::string sourceName;
    // The declaration text after that line, with line feeds for line ends.
    std::string declarationText;
    // The dotted name of the class and the classes it refers to, one per line.
    std::string className;
    std::string referencedClasses;

    // Read, and naming its source file: something to analyse.
    bool analysable() const { return outcome == Outcome::read && !sourceName.empty(); }
};

// Reads the class file at the path (the program's form of the name).
ClassFileReading readClassFile(const char* path);

// The class files of a run, read on worker threads in their order, while the run
// analyses them one by one on its own thread and takes each reading by its path.
// A reading is made exactly once, by the thread that claimed its slot (a worker, or
// the run when it asks before any worker came to it); the slot's state, changed
// under one lock, hands it over, so no reading is ever touched by two threads at once. The workers stay at most a window of readings ahead of those the
// run has taken or let go, so that memory stays bounded however many files a run has.
class ClassFileReadAhead {
public:
    // Workers that read: the cores there are, at most eight.
    static unsigned defaultThreads();
    static constexpr std::size_t window = 512;

    // Starts reading the files at these paths (the program's form, absolute).
    explicit ClassFileReadAhead(std::vector<std::string> paths, unsigned threads = defaultThreads());
    // Stops the workers at their next file and waits for them.
    ~ClassFileReadAhead();
    ClassFileReadAhead(const ClassFileReadAhead&) = delete;
    ClassFileReadAhead& operator=(const ClassFileReadAhead&) = delete;

    // The reading of a path read ahead and not taken yet; none for any other path.
    std::optional<ClassFileReading> take(std::string_view path);
    // The run is past the path without taking it: its reading, if any, goes.
    void letGo(std::string_view path);

private:
    enum class State : std::uint8_t { waiting, claimed, done, gone };
    struct Slot {
        State state = State::waiting;
        ClassFileReading reading;
    };

    void work();
    // Under the lock: waits until no worker holds the slot; true when its reading is
    // there to take.
    bool settle(std::unique_lock<std::mutex>& lock, Slot& slot);
    // Under the lock: frees a reading taken or let go, which opens the window by one.
    void release(Slot& slot);

    std::vector<std::string> paths_;
    std::unordered_map<std::string_view, std::size_t> indexes_;
    std::unique_ptr<Slot[]> slots_;
    // The slots' states, the next path, the count held and the end are kept under
    // one lock; a reading is written only by the thread that claimed its slot.
    std::mutex lock_;
    // Woken one at a time, as the window opens by one: a worker; and the run, while
    // it waits for a worker's reading.
    std::condition_variable roomMade_;
    std::condition_variable readingDone_;
    bool runWaits_ = false;
    std::size_t next_ = 0;
    // Readings done and neither taken nor let go; the workers wait while the window
    // is full.
    std::size_t held_ = 0;
    bool ending_ = false;
    std::vector<std::jthread> workers_;
};

}  // namespace modelyard
