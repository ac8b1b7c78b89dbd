/*
 * Ties an ostream to a staged file's buffer and commits the file at the first close; later closes
 * repeat that result. If creation fails, the stream carries failbit and close reports false.
 */
#include "simulation/witness/Witness_File.h"

#include "platform/common/Staged_File.h"

Witness_File::Witness_File(const std::string& path) : file_(Staged_File::create(path)) {
    if (file_ != nullptr) {
        // Setting the buffer also clears the badbit that the null buffer left on the stream.
        stream_.rdbuf(&file_->buffer());
    } else {
        stream_.setstate(std::ios::failbit);
    }
}

Witness_File::~Witness_File() = default;

bool Witness_File::is_open() const {
    return file_ != nullptr && !closed_;
}

bool Witness_File::close() {
    if (closed_ || file_ == nullptr) {
        return closed_ ? close_result_ : !stream_.fail();
    }
    closed_ = true;
    stream_.flush();
    const bool written = !stream_.bad() && !stream_.fail();
    close_result_ = written && file_->commit() == 0;
    return close_result_;
}
