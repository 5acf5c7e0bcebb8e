#pragma once
// The persistent store of integers by string key, kept as one JSON object file that every
// write replaces atomically. The store answers what the file holds: a failed write changes
// nothing. A file that is no store's is set aside and the store starts empty. A store whose
// file cannot be written at start is not kept: its values live in memory for the run.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>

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
    // Temporaries that a killed write left beside the file are deleted.
    explicit KeyValueStore(std::filesystem::path file);
    // A store held in memory only, starting with `values`: no file is read or written.
    explicit KeyValueStore(Values values);

    bool Has(const std::string& key) const { return _values.contains(key); }
    // 0 when the key is absent.
    std::int32_t GetInt(const std::string& key) const;
    // Write the whole file, with every given value, before returning. When the write fails the
    // store stays as it was and the failure is logged, once until a write succeeds again. A
    // store that is not kept takes the values and writes nothing.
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

    std::filesystem::path _file;
    Values _values;
    bool _kept = true;
    bool _writeFailing = false;
};

}  // namespace engine
