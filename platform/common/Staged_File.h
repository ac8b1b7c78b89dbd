#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

// The one way a user's file is replaced: the new contents go to a new file beside the target,
// and only once they are complete and forced to the disk does that file take the target's
// name. A write that fails or stops part-way leaves the target byte for byte as it was, and
// only the new file the writer made is removed. The new file gets the mode a plain create
// would give it (0666 less the umask) or, when it replaces a file, that file's permissions.
//
// Failures are errno values (0 for success). Creating the new file, each write to the disk,
// forcing it there and each rename ask fault_point::hit() first, so a test can make the N-th
// of them fail (EIO).
class Staged_File {
public:
    // A new file beside target, created exclusively. Null, with the error in *error, when the
    // target is a folder, a plain file the user may not write, or no file can be made in its
    // folder. A target that is a symbolic link is replaced through the link, at the file it
    // names. A device or a pipe is not replaced but written as it stands (nothing else could
    // take its place), and is never removed.
    static std::unique_ptr<Staged_File> create(std::string_view target, int* error = nullptr);
    // The same for a name the program makes inside folder (a site's pages, pictures and
    // attachments, a report's parts), where links may have been planted: a link standing at
    // the target is replaced by the new file, not followed, and a target whose folder lies
    // outside folder once links are resolved is refused (EXDEV).
    static std::unique_ptr<Staged_File>
    create_inside(std::string_view folder, std::string_view target, int* error = nullptr);

    Staged_File(const Staged_File&) = delete;
    Staged_File& operator=(const Staged_File&) = delete;
    // Removes the new file unless it was committed: a writer that never got to commit leaves
    // the target alone.
    ~Staged_File();

    // The target as asked for, and the new file's own path (in the same folder).
    const std::string& target() const { return target_; }
    const std::string& path() const { return path_; }

    // Buffered writes to the new file; a failed write is remembered, never thrown, and every
    // later write fails too.
    std::streambuf& buffer() { return buffer_; }
    bool write(std::string_view bytes);
    // Something could not be written so far.
    bool failed() const { return buffer_.error() != 0; }

    // Hands the buffer on, forces the file to the disk, closes it and renames it onto the
    // target. 0, or the error of the step that failed; the new file is then removed and the
    // target is as it was. A second call answers the first call's result.
    [[nodiscard]] int commit();
    // Closes and removes the new file; the target is untouched.
    void discard();
    // Takes from the new file every permission bit that allowed lacks, so that a copy is never
    // more readable than its source. 0 or the error; a device or a pipe keeps its own.
    [[nodiscard]] int limit_permissions(unsigned allowed) const;

private:
    // Writes whole buffers to the descriptor, retrying short writes.
    class Fd_Buf : public std::streambuf {
    public:
        explicit Fd_Buf(int fd) : fd_(fd) { setp(bytes_.data(), bytes_.data() + bytes_.size()); }
        int error() const { return error_; }
        bool put(const char* data, std::size_t size);
        // Writes out what the buffer holds; false when that fails.
        bool drain();

    protected:
        int_type overflow(int_type ch) override;
        std::streamsize xsputn(const char* text, std::streamsize count) override;
        // The new file is nobody's until commit, so a flush (a writer's every line end) keeps
        // the text here; the buffer goes out when it fills and at commit.
        int sync() override { return error_ == 0 ? 0 : -1; }

    private:
        static constexpr std::size_t buffer_size = 65536;
        int fd_;
        int error_ = 0;
        std::array<char, buffer_size> bytes_;
    };

    Staged_File(int fd, std::string target, std::string final_target, std::string path,
                bool in_place);
    static std::unique_ptr<Staged_File> create_staged(std::string_view target, int* error,
                                                      bool follow_links);
    void close_fd();

    std::string target_;
    // The file actually replaced: the target, or the file a link at the target names.
    std::string final_target_;
    std::string path_;
    int fd_;
    Fd_Buf buffer_;
    // Written straight to the target (a device or a pipe): nothing to rename or remove.
    bool in_place_;
    bool finished_ = false;
    int commit_result_ = 0;
};

// Puts new_copy, a complete file in target's folder made by the caller, in target's place: it
// is forced to the disk first, then renamed onto the target. With make_backup an existing
// target becomes backup (any earlier backup goes), and is put back when the new copy cannot
// take its name. 0, or the error of the step that failed; new_copy is then removed and target
// is as it was.
[[nodiscard]] int replace_with_complete_copy(std::string_view new_copy, std::string_view target,
                                             std::string_view backup, bool make_backup);

// Writes bytes as the new contents of the file at target through a Staged_File; 0 or the error.
// With inside, target is a name the program makes in that folder (Staged_File::create_inside).
[[nodiscard]] int write_file_replacing(std::string_view target, std::string_view bytes,
                                       std::string_view inside = {});

// Copies the file at source, byte for byte, as the new contents of the file at target through
// a Staged_File: a copy that fails or stops part-way leaves an existing target byte for byte
// and no new file beside it. The copy has no permission its source lacks but its owner's
// write (a 0600 attachment stays unreadable to others in a published site). 0, or the error of
// the step that failed (the source that cannot be opened or read, or the staged write's).
// With inside, target is a name the program makes in that folder (Staged_File::create_inside).
[[nodiscard]] int copy_file_replacing(std::string_view target, std::string_view source,
                                      std::string_view inside = {});
