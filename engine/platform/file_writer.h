#pragma once
// Writes the files of the data folder off the frame, on the one thread the program runs beside
// the main one. The main thread hands over whole texts; the writer replaces each file
// atomically (Files::WriteDataFileAtomic: temporary, fsync, rename, fsync of the folder) in the
// order they were handed over, and a newer text or a delete of a file replaces one of the same
// file still waiting. Outcomes are logged from the writer's thread: each failure once per kind
// for the writer's life, and the line a file asks for after each write that succeeds.
//
// Ownership: whoever makes the writer (the game session) destroys it after everything that
// hands it work; the destructor closes it, so every write handed over is done. Where the build
// has no threads (a browser), or when asked to write inline, each write is done before the call
// returns, on the caller's thread.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>

namespace engine {

class FileWriter {
public:
    enum class Mode { OwnThread, Inline };

    // What the log says of one file's writes.
    struct Voice {
        // Leads the warning of a failed write ("The game is not saved").
        std::string Failure;
        // Ends that warning: what the program does instead ("playing on").
        std::string Consequence;
        // Logged after each write that succeeds; nothing when empty.
        std::string Written;
    };

    explicit FileWriter(Mode mode = DefaultMode());
    ~FileWriter();
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;

    // OwnThread where the build has threads, else Inline.
    static Mode DefaultMode();

    // Replaces `file`, of the data folder `folder`, with `text`.
    void Replace(const std::filesystem::path& file, const std::filesystem::path& folder,
                 std::string text, const Voice& voice);
    // Deletes `file` when it is there.
    void Delete(const std::filesystem::path& file, const std::filesystem::path& folder,
                const Voice& voice);
    // Returns once every write handed over so far is done.
    void Finish();
    // Gives each file whose last write failed one more try, then finishes: the end of a run
    // gives a disk that has come back a last chance. The destructor calls it; a quit that
    // skips destructors calls it first.
    void Close();

    // Nothing of `file` waits and its last write, if any, succeeded.
    bool IsCurrent(const std::filesystem::path& file) const;
    // How many writes have failed so far (a soak run's figure).
    int FailedCount() const;

private:
    struct Job {
        bool Delete = false;
        std::filesystem::path File;
        std::filesystem::path Folder;
        std::string Text;
        Voice Says;
    };
    struct FileState {
        int Waiting = 0;
        // The last job done, when it failed.
        std::optional<Job> Failed;
    };

    void Hand(Job job);
    void Work();
    // Does the job and keeps its outcome; never throws.
    void Do(Job job);
    void Warn(const Job& job, const std::string& error);

    const Mode _mode;
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<Job> _queue;
    // A job taken off the queue and not yet done.
    bool _busy = false;
    bool _stopping = false;
    int _failedCount = 0;
    std::map<std::filesystem::path, FileState> _files;
    std::set<std::string> _warned;
    std::thread _thread;
};

}  // namespace engine
