#pragma once
// The persistent store of integers by string key, kept as one JSON object file that every
// write replaces atomically. The store answers what it was last given; the file follows, and
// one that fails to is caught up by the next write. A file that is no store's is set aside and
// the store starts empty. A store whose file cannot be written at start is not kept: its values
// live in memory for the run.

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/platform/file_writer.h"

namespace engine {

class KeyValueStore {
public:
    using Values = std::map<std::string, std::int32_t>;

    // A few hundred bytes is a real store; far larger is refused unread.
    static constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

    // Loads the file; a missing file is an empty store. A file that is not a regular file, is
    // a link out of its folder, is too large or does not parse is set aside with one log line.
    // A file that cannot be read, or set aside, is left as it is and the store starts empty.
    // The store is not kept in this run, with one log line, when it left such a file (so the
    // file is never replaced by one that lost its values) or when the file cannot be written.
    // Temporaries that a killed write left beside the file are deleted. Writes go through
    // `writer`, which must outlive the store; without one each is done before SetInts returns.
    explicit KeyValueStore(std::filesystem::path file, FileWriter* writer = nullptr);
    // A store held in memory only, starting with `values`: no file is read or written.
    explicit KeyValueStore(Values values);

    bool Has(const std::string& key) const { return _values.contains(key); }
    // 0 when the key is absent.
    std::int32_t GetInt(const std::string& key) const;
    // Take the values at once and hand the whole file, with all of them, to the writer in one
    // replacement. A write that fails is logged once per kind of failure; the values hold for
    // the run and go to the file with the next write. The file is written indented while that
    // stays within kMaxFileBytes, else compact, and not at all (logged once) when even that
    // would not be read back. A store that is not kept takes the values and writes nothing.
    void SetInt(const std::string& key, std::int32_t value);
    void SetInts(const Values& values);

    const std::filesystem::path& File() const { return _file; }
    const Values& All() const { return _values; }

    // The values of a store file's text; throws std::invalid_argument with the reason when it
    // is not one JSON object of 32-bit integers.
    static Values Parse(std::string_view text);

private:
    void Load();
    void SetCorruptFileAside(const std::string& reason);
    void StopKeeping(const std::string& reason);
    void Write();

    std::filesystem::path _file;
    std::unique_ptr<FileWriter> _ownWriter;
    FileWriter& _writer;
    Values _values;
    bool _kept = true;
    bool _tooLargeReported = false;
};

}  // namespace engine
