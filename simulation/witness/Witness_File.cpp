#include "simulation/witness/Witness_File.h"

Witness_File::Witness_File(const std::string& path)
    : buffer_(std::make_unique<char[]>(buffer_size)), stream_(&file_) {
    file_.pubsetbuf(buffer_.get(), static_cast<std::streamsize>(buffer_size));
    if (file_.open(path, std::ios::out | std::ios::binary | std::ios::trunc) == nullptr) {
        stream_.setstate(std::ios::failbit);
    }
}

Witness_File::~Witness_File() {
    (void)close();
}

bool Witness_File::is_open() const {
    return file_.is_open();
}

bool Witness_File::close() {
    if (!file_.is_open()) {
        return !stream_.fail();
    }
    const bool closed = file_.close() != nullptr;
    return closed && !stream_.bad() && !stream_.fail();
}
