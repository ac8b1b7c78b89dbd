#include "shell/UI_Input_Manager.h"

#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Import_Info.h"
#include "model/Qx_Import_Msg.h"
#include "model/Qx_Input.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Resource_Text.h"
#include "neutral_text/Qx_Import_Text.h"
#include "neutral_text/Text_Encoding.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Clipboard.h"
#include "shell/Merge_Desc_List_Dialog.h"
#include "shell/Open_File_Info.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"
#include "shell/UI_Specific_Support.h"

#include <cstdio>
#include <exception>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

constexpr unsigned kInputOpenFailedId = 1010;
constexpr unsigned kCancelledId = 1183;
constexpr unsigned kNoClipboardTextId = 1185;

// Room for what is left of a file's stream and one chunk more, so that its text is read into
// one buffer the size of the file rather than into ever larger copies; a stream that cannot tell
// its size, or a size that cannot be had, grows as it is read.
void reserve_for_rest(std::istream& in, std::string& bytes, std::size_t chunk_size) {
    const std::streampos at = in.tellg();
    if (at < 0) {
        return;
    }
    const std::streampos end = in.seekg(0, std::ios::end).tellg();
    in.clear();
    in.seekg(at);
    if (!in || end <= at) {
        return;
    }
    try {
        bytes.reserve(static_cast<std::size_t>(end - at) + chunk_size);
    } catch (const std::exception&) {
        // read as it comes
    }
}

// Whether the rest of file is a text in the model's code page none of whose lines runs past
// the longest a text reader takes: a reader takes such a file a block at a time as it comes.
// The file is put back where it was.
bool streams_in_code_page(std::ifstream& file) {
    const std::streampos start = file.tellg();
    if (start < 0) {
        return false;
    }
    constexpr std::size_t block_size = std::size_t{1} << 16;
    std::string block(block_size, '\0');
    Text_Encoding_Scan scan;
    std::size_t line_length = 0;
    bool bounded = true;
    while (bounded && file && !(scan.decided() && scan.result() == Text_Encoding::utf8)) {
        file.read(block.data(), static_cast<std::streamsize>(block_size));
        const std::string_view bytes(block.data(), static_cast<std::size_t>(file.gcount()));
        for (std::size_t at = 0; bounded && at < bytes.size();) {
            const std::size_t end = bytes.find('\n', at);
            line_length += (end == std::string_view::npos ? bytes.size() : end) - at;
            bounded = line_length <= Qx_Import_Text::max_line_length;
            if (end == std::string_view::npos) {
                break;
            }
            line_length = 0;
            at = end + 1;
        }
        scan.take(bytes);
    }
    const bool streams = bounded && scan.result() == Text_Encoding::windows_1252;
    file.clear();
    return file.seekg(start) && streams;
}

// The whole text; or, where a line runs past the longest a text reader takes, the text up to
// just past that line's bound, so that the reader refuses the line, naming it, and a text of
// one endless line is never held whole.
std::string read_bounded_text(std::istream& in) {
    constexpr std::size_t chunk_size = std::size_t{1} << 16;
    std::string bytes;
    reserve_for_rest(in, bytes, chunk_size);
    std::size_t line_start = 0;
    while (in && bytes.size() - line_start <= Qx_Import_Text::max_line_length) {
        const std::size_t at = bytes.size();
        bytes.resize(at + chunk_size);
        in.read(bytes.data() + at, static_cast<std::streamsize>(chunk_size));
        bytes.resize(at + static_cast<std::size_t>(in.gcount()));
        const std::size_t last_end = std::string_view(bytes).substr(at).rfind('\n');
        if (last_end != std::string_view::npos) {
            line_start = at + last_end + 1;
        }
    }
    return bytes;
}

} // namespace

UI_Input_Manager::UI_Input_Manager(Qx_Project& project, TWindow* parent,
                                   Qx_Import_Info& import_info)
    : parent_(parent), project_(project), import_info_(import_info) {}

UI_Input_Manager::~UI_Input_Manager() = default;

bool UI_Input_Manager::run() {
    open_input();
    if (!cancelled_) {
        read_input();
    }
    close_input();
    return read_ && !cancelled_ && succeeded(refusal_);
}

void UI_Input_Manager::read_input() {
    if (in_ == nullptr || in_->fail()) {
        message_box_ids(parent_, kInputOpenFailedId, res_caption::error,
                        MB_OK | MB_ICONINFORMATION);
        return;
    }
    take_text_in_code_page();
    UI_Job_Status status(parent_, Abort_Op_Dialog::kResourceId);
    refusal_ = read_whole(project_, import_info_, [this, &status] {
        if (std::unique_ptr<Qx_Input> reader = create_reader(*in_, status)) {
            static_cast<void>(reader->run());
            read_ = true;
        }
        // The text is given back before the read's writes are made: they need it no more.
        in_.reset();
    });
    if (status.abort != 0) {
        cancelled_ = true;
    }
}

Qx_Status read_whole(Qx_Project& project, Qx_Import_Info& info, const std::function<void()>& read) {
    Qx_Status refusal = Qx_Status::no_error;
    {
        Qx_Edit_Scope edit(project, Qx_Edit_Scope::Kind::all_or_nothing);
        read();
        refusal = edit.write_changes();
    }
    if (!succeeded(refusal)) {
        info.messages.clear();
        info.release_components();
        show_error_code(status_code(refusal));
    }
    return refusal;
}

// A UTF-8 text is read in the model's code page; each character the code page lacks becomes
// '?' and is reported with its line, so nothing is lost unseen.
void UI_Input_Manager::take_text_in_code_page() {
    // A file in the code page is left to the reader, which takes it a block at a time; only a
    // UTF-8 text is held whole, to be converted.
    if (auto* file = dynamic_cast<std::ifstream*>(in_.get());
        file != nullptr && streams_in_code_page(*file)) {
        return;
    }
    std::string bytes = read_bounded_text(*in_);
    if (detect_text_encoding(bytes) == Text_Encoding::utf8) {
        std::vector<Unmapped_Character> unmapped;
        bytes = utf8_to_cp1252(bytes, unmapped);
        for (const Unmapped_Character& lost : unmapped) {
            char name[16];
            std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(lost.code_point));
            import_info_.messages.append(
                new Qx_Import_Msg(unmapped_character_message, name, 1, lost.line));
        }
    }
    in_ = std::make_unique<std::istringstream>(std::move(bytes));
}

void UI_Input_Manager::close_input() {
    in_.reset();
    if (import_info_.messages.count() > 0) {
        show_messages();
    } else if (read_ && cancelled_) {
        message_box_ids(parent_, kCancelledId, res_caption::info, MB_OK | MB_ICONINFORMATION);
    }
    settle_import_lists(import_info_, project_, parent_);
}

void settle_import_lists(Qx_Import_Info& info, Qx_Project& project, TWindow* parent) {
    if (info.unknowns.count() > 0) {
        if (UI_Specific_Support* support = specific_support()) {
            // The import info keeps its references; the moving dialog gets a view.
            Qx_TList<Qx_Pool_Item> items(false);
            for (Qx_List_Iterator walk(info.unknowns); !walk.at_end();) {
                items.append(walk.next_item());
            }
            support->move_pool_items(items, project, parent);
        }
    }
    if (info.changed_descriptions.count() > 0) {
        run_and_delete_dialog(
            std::make_unique<Merge_Desc_List_Dialog>(parent, info.changed_descriptions));
    }
}

// --- UI_File_Input_Manager

void UI_File_Input_Manager::open_input() {
    choose_file();
    if (!cancelled_) {
        in_ = std::make_unique<std::ifstream>(path_, std::ios::in);
    }
}

void UI_File_Input_Manager::choose_file() {
    Open_File_Info info(parent_);
    set_up_file_dialog(info);
    if (info.show_open()) {
        path_ = info.file_name();
    } else {
        cancelled_ = true;
    }
}

void UI_File_Input_Manager::set_up_file_dialog(Open_File_Info& info) {
    info.set_filter(res_std_string(filter_text_id()));
    info.set_file_name(res_std_string(file_name_text_id()));
    info.set_default_ext(res_std_string(default_ext_text_id()));
}

// --- UI_Clipboard_Input_Manager

void UI_Clipboard_Input_Manager::open_input() {
    std::string data;
    if (!win_clipboard::get_data(CF_DSPTEXT, data)) {
        message_box_ids(parent_, kNoClipboardTextId, res_caption::error,
                        MB_OK | MB_ICONINFORMATION);
        return;
    }
    const std::size_t end = data.find('\0');
    if (end != std::string::npos) {
        data.resize(end);
    }
    in_ = std::make_unique<std::istringstream>(std::move(data));
}
