#pragma once
// The persistent store of integers by string key, kept as one JSON object file that every
// write replaces atomically. A corrupt file is set aside and the store starts empty.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

namespace engine {

class KeyValueStore {
public:
    // Loads the file; a missing file is an empty store.
    explicit KeyValueStore(std::filesystem::path file);

    bool Has(const std::string& key) const { return _values.contains(key); }
    // 0 when the key is absent.
    std::int32_t GetInt(const std::string& key) const;
    // Writes the whole file before returning; throws std::runtime_error when it cannot.
    void SetInt(const std::string& key, std::int32_t value);

    const std::filesystem::path& File() const { return _file; }

private:
    void Load();
    void SetCorruptFileAside(const std::string& reason);

    std::filesystem::path _file;
    std::map<std::string, std::int32_t> _values;
};

}  // namespace engine
