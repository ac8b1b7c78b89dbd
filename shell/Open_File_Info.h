#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

class TWindow;

// Flags of the file dialogs, as the dialog record carries them.
inline constexpr std::uint32_t OFN_OVERWRITEPROMPT = 0x0002;
inline constexpr std::uint32_t OFN_HIDEREADONLY = 0x0004;
inline constexpr std::uint32_t OFN_NOREADONLYRETURN = 0x8000;
inline constexpr std::uint32_t OFN_PATHMUSTEXIST = 0x0800;
inline constexpr std::uint32_t OFN_FILEMUSTEXIST = 0x1000;

// The record behind every open and save file dialog, preset for project files. It owns its
// buffers: the file name (in: the initial name, out: the chosen path), the filter as pairs
// of NUL-terminated texts ended by a second NUL, the initial folder and the default
// extension (without the dot). Texts longer than a buffer are cut to fit.
class Open_File_Info {
public:
    static constexpr std::size_t kFileSize = 300;
    static constexpr std::size_t kFilterSize = 300;
    static constexpr std::size_t kDirSize = 256;
    static constexpr std::size_t kExtSize = 256;
    static constexpr std::uint32_t kDefaultFlags =
        OFN_NOREADONLYRETURN | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

    explicit Open_File_Info(TWindow* parent);

    // A filter written as ";"-separated texts ("Text Files (*.TXT);*.txt;").
    void set_filter(std::string_view text);
    void set_file_name(std::string_view name);
    void set_default_ext(std::string_view extension);
    void set_initial_dir(std::string_view path);

    // The common dialogs; on OK the chosen path is in the file buffer and true is answered.
    [[nodiscard]] bool show_open();
    [[nodiscard]] bool show_save();

    std::string file_name() const { return file_.data(); }
    std::string default_ext() const { return ext_.data(); }
    std::string initial_dir() const { return has_initial_dir_ ? dir_.data() : std::string(); }
    // The filter list up to and including its terminating double NUL.
    std::string_view filter_list() const;

    std::uint32_t flags = kDefaultFlags;

private:
    [[nodiscard]] bool show(bool save);

    TWindow* owner_;
    std::array<char, kFileSize> file_{};
    std::array<char, kFilterSize> filter_{};
    std::array<char, kDirSize> dir_{};
    std::array<char, kExtSize> ext_{};
    bool has_initial_dir_ = false;
};
