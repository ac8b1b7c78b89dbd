#include "model/Qx_Component_Memory.h"

#include "platform/common/Huge_Block.h"

#include <new>

void* Qx_Component_Memory::take(std::size_t size) noexcept {
    const std::size_t size_class = (size + header_size + grain - 1) / grain;
    if (size_class >= class_count) {
        return from_heap(size);
    }
    Header* header = nullptr;
    if (Free* const chunk = free_[size_class]; chunk != nullptr) {
        free_[size_class] = chunk->next;
        header = ::new (static_cast<void*>(chunk)) Header{};
    } else {
        header = carve(size_class * grain);
        if (header == nullptr) {
            return from_heap(size);
        }
    }
    header->size_class = static_cast<std::uint32_t>(size_class);
    return header + 1;
}

void Qx_Component_Memory::give(void* memory) noexcept {
    if (memory == nullptr) {
        return;
    }
    Header* const header = static_cast<Header*>(memory) - 1;
    const std::uint32_t size_class = header->size_class;
    if (size_class == heap_class) {
        ::operator delete(header);
        return;
    }
    free_[size_class] = ::new (static_cast<void*>(header)) Free{free_[size_class]};
}

void* Qx_Component_Memory::from_heap(std::size_t size) noexcept {
    auto* const header = static_cast<Header*>(::operator new(size + header_size, std::nothrow));
    if (header == nullptr) {
        return nullptr;
    }
    header->size_class = heap_class;
    return header + 1;
}

Qx_Component_Memory::Header* Qx_Component_Memory::carve(std::size_t bytes) noexcept {
    if (static_cast<std::size_t>(end_ - next_) < bytes) {
        std::uint8_t* const block = huge_block::map();
        if (block == nullptr) {
            return nullptr;
        }
        next_ = block;
        end_ = block + huge_block::size;
    }
    auto* const header = ::new (static_cast<void*>(next_)) Header{};
    next_ += bytes;
    return header;
}
