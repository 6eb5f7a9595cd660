#include "TRowPath.h"

#include <atomic>
#include <mutex>
#include <new>

namespace {

// A block of texts, freed when the last path in it goes. Each entry is the entry's offset in the
// block and the text's length (two bytes each), the text and a NUL, on two-byte bounds; the path
// points at the text, so the block is found again from the offset before it.
struct Block {
    std::atomic<uint32_t> holds{0}; // the paths in it, and the pool while it fills this block
    uint32_t longSize = 0;          // the text's length in a block of its own
};

constexpr size_t kBlockBytes = 4096;  // a few dozen paths: one left alive keeps little else alive
constexpr size_t kOwnBlockOver = 512; // longer texts get a block of their own
constexpr size_t kEntryHeader = 2 * sizeof(uint16_t);

size_t EntryBytes(size_t textSize) {
    return (kEntryHeader + textSize + 1 + 1) & ~size_t(1);
}

Block* NewBlock(size_t bytes) {
    return new (::operator new(bytes)) Block;
}

// The entry's offset and length go before the text.
const char* WriteEntry(Block* block, size_t offset, std::string_view text) {
    char* entry = reinterpret_cast<char*>(block) + offset;
    const auto offsetField = uint16_t(offset);
    const auto sizeField = uint16_t(text.size() < TRowPath::kLongText ? text.size() : TRowPath::kLongText);
    std::memcpy(entry, &offsetField, sizeof offsetField);
    std::memcpy(entry + sizeof offsetField, &sizeField, sizeof sizeField);
    char* textStart = entry + kEntryHeader;
    std::memcpy(textStart, text.data(), text.size());
    textStart[text.size()] = '\0';
    block->holds.fetch_add(1, std::memory_order_relaxed);
    return textStart;
}

Block* BlockOf(const char* text) {
    uint16_t offset = 0;
    std::memcpy(&offset, text - kEntryHeader, sizeof offset);
    return std::launder(reinterpret_cast<Block*>(const_cast<char*>(text - kEntryHeader - offset)));
}

void Drop(Block* block) {
    if (block->holds.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    block->~Block();
    ::operator delete(block);
}

// The block being filled. Paths are made on several threads (a scan's, the window's), rarely at
// the same moment, so one lock serves.
class BlockPool {
public:
    const char* store(std::string_view text) {
        const size_t bytes = EntryBytes(text.size());
        std::lock_guard lock(mutex_);
        if (!current_ || used_ + bytes > kBlockBytes) {
            if (current_)
                Drop(current_);
            current_ = NewBlock(kBlockBytes);
            current_->holds = 1;
            used_ = sizeof(Block);
        }
        const char* stored = WriteEntry(current_, used_, text);
        used_ += bytes;
        return stored;
    }

private:
    std::mutex mutex_;
    Block* current_ = nullptr;
    size_t used_ = 0;
};

BlockPool& Pool() {
    // Never destroyed: a path may outlive the statics.
    static auto* pool = new BlockPool;
    return *pool;
}

} // namespace

const char* TRowPath::Store(std::string_view text) {
    if (text.empty())
        return nullptr;
    if (text.size() <= kOwnBlockOver)
        return Pool().store(text);
    Block* own = NewBlock(sizeof(Block) + EntryBytes(text.size()));
    own->longSize = uint32_t(text.size());
    return WriteEntry(own, sizeof(Block), text);
}

void TRowPath::Hold(const char* text) {
    BlockOf(text)->holds.fetch_add(1, std::memory_order_relaxed);
}

void TRowPath::Release(const char* text) {
    Drop(BlockOf(text));
}

size_t TRowPath::LongSize(const char* text) {
    return BlockOf(text)->longSize;
}
