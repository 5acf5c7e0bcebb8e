#pragma once
// One world's records of one type, keyed by entity index, in fixed pages: a reference to a
// record stays valid until that record itself is removed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace engine {

namespace detail {

std::size_t NextRecordTypeId();

}  // namespace detail

// Dense small number per record type, shared by all worlds; indexes the worlds' pool tables.
template <typename T>
std::size_t RecordTypeId() {
    static const std::size_t id = detail::NextRecordTypeId();
    return id;
}

// Which entity indices hold a record; the type-erased part every pool shares.
class RecordPoolBase {
public:
    virtual ~RecordPoolBase() = default;

    bool Has(std::uint32_t index) const {
        return index < _positions.size() && _positions[index] != 0;
    }
    // Owners in no promised order: removal moves the last owner into the hole.
    const std::vector<std::uint32_t>& Owners() const { return _owners; }

    void Remove(std::uint32_t index);
    // Drops every record; the pool itself stays for the filters that point at it.
    void Clear();

protected:
    void MarkOwned(std::uint32_t index);
    virtual void ResetRecord(std::uint32_t index) = 0;
    virtual void DropRecords() = 0;

private:
    std::vector<std::uint32_t> _positions;  // position in _owners + 1; 0 when absent
    std::vector<std::uint32_t> _owners;
};

template <typename T>
class RecordPool final : public RecordPoolBase {
    static_assert(std::is_default_constructible_v<T> && std::is_copy_assignable_v<T>,
                  "records are plain values");

public:
    static constexpr std::uint32_t PageShift = 8;
    static constexpr std::uint32_t PageSize = 1u << PageShift;

    // The caller has checked Has(index).
    T& Get(std::uint32_t index) { return PageOf(index).Records[index & (PageSize - 1)]; }

    // The record of the entity with this index and generation, or null; one check serves
    // for absent records, dead entities and reused indices alike.
    T* Find(std::uint32_t index, std::uint16_t generation) {
        const std::uint32_t page = index >> PageShift;
        if (page >= _pages.size() || !_pages[page]) {
            return nullptr;
        }
        Page& found = *_pages[page];
        const std::uint32_t slot = index & (PageSize - 1);
        return found.Owners[slot] == generation ? &found.Records[slot] : nullptr;
    }

    T& Add(std::uint32_t index, std::uint16_t generation) {
        EnsurePage(index >> PageShift);
        MarkOwned(index);
        PageOf(index).Owners[index & (PageSize - 1)] = generation;
        T& record = Get(index);
        record = T{};
        return record;
    }

protected:
    // Drops whatever the record holds now rather than when the slot is reused.
    void ResetRecord(std::uint32_t index) override {
        Get(index) = T{};
        PageOf(index).Owners[index & (PageSize - 1)] = 0;
    }
    void DropRecords() override { _pages.clear(); }

private:
    struct Page {
        std::array<std::uint16_t, PageSize> Owners{};  // owner's generation; 0 when absent
        std::array<T, PageSize> Records{};
    };

    Page& PageOf(std::uint32_t index) { return *_pages[index >> PageShift]; }

    void EnsurePage(std::uint32_t page) {
        if (page >= _pages.size()) {
            _pages.resize(page + 1);
        }
        if (!_pages[page]) {
            _pages[page] = std::make_unique<Page>();
        }
    }

    std::vector<std::unique_ptr<Page>> _pages;
};

}  // namespace engine
