/*
 * Drives the picture, SVG, export and selection-copy commands of the diagram windows through menu
 * command ids and checks what they leave on the clipboard, on disk and in the project. Dialog
 * answers are queued on the driver first, then the command runs and consumes them, so scripting
 * must come before the command. Metafile bytes are decoded by a small record reader, which lets
 * the assertions look at drawn texts and shapes rather than at raw output. A private clipboard
 * entry acts as a sentinel: if it survives, the command did not touch the clipboard. The selection
 * cases also compare snapshots of project counters, because copying builds temporary elements that
 * must leave no trace.
 */
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "options/ui/Misc_Options_Dialog.h"
#include "options/ui/UI3_Dump_Options_Dialog.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/Win_Clipboard.h"
#include "tests/views/ui/Window_Fixture.h"
#include "views/ui/OSTN_Win.h"

#include <QWidget>

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr unsigned kCopyPicture = 269;
constexpr unsigned kSavePicture = 283;
constexpr unsigned kSvg = 397;
constexpr unsigned kExportText = 238;
constexpr unsigned kCopySelection = 496;
// Lies in the 0xC000 to 0xFFFF range that Windows uses for registered formats, so it cannot
// collide with CF_BITMAP or CF_METAFILEPICT.
constexpr unsigned kPrivateFormat = 0xC123;

// The Windows values of MM_TEXT and MM_ISOTROPIC, as stored in the first field of a
// CF_METAFILEPICT.
constexpr int kMmText = 1;
constexpr int kMmIsotropic = 7;

// What a metafile file holds, read record by record from its bytes: the texts written and
// the number of points of each polygon. Only the record layout is known here (size in words,
// function, parameters), not the writer.
struct Picture_Content {
    std::vector<std::string> texts;
    std::vector<int> polygons;
    int ellipses = 0;
    // Set when the reader reaches the end record. While it is false, the other fields may hold
    // what was read before the data broke off.
    bool well_formed = false;
};

// Reads a little-endian 16-bit value: bytes D7 CD give 0xCDD7. Going through unsigned char keeps
// bytes above 0x7F from being sign-extended. The caller must make sure that at + 1 is inside the
// string.
int u16(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}

// The high half is widened to unsigned before the shift, since shifting a value such as 0x9AC6
// left by 16 would not fit in an int.
std::uint32_t u32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(u16(b, at)) |
           (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

// Skips the 22-byte placeable header and the 18-byte metafile header, then steps from record to
// record by each record's own size. Unknown functions are passed over. A truncated or damaged file
// yields the partial content with well_formed still false, so callers must test that flag first.
Picture_Content read_metafile(const std::string& file) {
    constexpr std::size_t placeable = 22;
    constexpr std::size_t header = 18;
    Picture_Content out;
    // The length is tested first so that the key can be read within bounds. The key is stored as
    // D7 CD C6 9A, the same four bytes that the save test expects at the start of a .WMF file.
    if (file.size() < placeable + header || u32(file, 0) != 0x9AC6CDD7U) {
        return out;
    }
    std::size_t at = placeable + header;
    // Six bytes are the smallest record: a 4-byte size followed by a 2-byte function number.
    while (at + 6 <= file.size()) {
        // The size counts 16-bit words and includes the size and function fields themselves, so a
        // record without parameters has size 3, which is 6 bytes. Refusing anything smaller also
        // guarantees that the loop advances; a size of 0 would otherwise repeat forever.
        const std::size_t size = u32(file, at) * 2;
        const int function = u16(file, at + 4);
        if (size < 6 || at + size > file.size()) {
            return out;
        }
        const std::size_t p = at + 6;
        // The end record is the one exit that reports success.
        if (function == 0) {
            out.well_formed = true;
            return out;
        }
        if (function == 0x0521) { // TextOut: count, text
            // The count is the text's length in bytes without the padding that rounds a record up
            // to whole words, so an odd-length text comes out without a stray byte.
            out.texts.push_back(file.substr(p + 2, static_cast<std::size_t>(u16(file, p))));
        } else if (function == 0x0A32) { // ExtTextOut: y, x, count, options, [rect], text
            // Bits 2 and 4 are the opaque and clipped flags. With either set, a rectangle of four
            // 16-bit values precedes the text, which then starts at p + 16 instead of p + 8.
            const int options = u16(file, p + 6);
            const std::size_t text = p + 8 + ((options & 0x6) != 0 ? 8 : 0);
            out.texts.push_back(file.substr(text, static_cast<std::size_t>(u16(file, p + 4))));
        } else if (function == 0x0324) {
            // A polygon record begins with its point count, so a triangular arrowhead is recorded
            // as 3.
            out.polygons.push_back(u16(file, p));
        } else if (function == 0x0418) {
            ++out.ellipses;
        }
        at += size;
    }
    // The data ended without an end record, so the content is returned as not well formed.
    return out;
}

// The clipboard's CF_METAFILEPICT: mapping mode, extents, then the metafile file.
struct Clipboard_Picture {
    int mapping_mode = 0;
    Picture_Content content;
};

// Succeeds when the format is present and its metafile can be walked to the end record. The first
// 12 bytes are three 32-bit values, the mapping mode and two extents; the extents are skipped.
bool clipboard_picture(Clipboard_Picture& picture) {
    std::string bytes;
    if (!win_clipboard::get_data(CF_METAFILEPICT, bytes) || bytes.size() < 12) {
        return false;
    }
    picture.mapping_mode = static_cast<int>(u32(bytes, 0));
    picture.content = read_metafile(bytes.substr(12));
    return picture.content.well_formed;
}

// Matches substrings, so a wanted word is also found inside a longer drawn text.
bool contains(const std::vector<std::string>& texts, const std::string& wanted) {
    for (const std::string& t : texts) {
        if (t.find(wanted) != std::string::npos) {
            return true;
        }
    }
    return false;
}

int count_of(const std::vector<int>& values, int wanted) {
    int n = 0;
    for (const int v : values) {
        n += v == wanted ? 1 : 0;
    }
    return n;
}

// The picture, SVG and export commands of the diagram windows, and the selection picture.
class Pictures_Test : public Window_Test {
protected:
    // The base fixture must be set up first because it provides the frame used below. The mirror
    // is switched off before the clipboard is emptied, and TearDown empties it again before
    // switching the mirror back on, so both happen with the mirror off.
    void SetUp() override {
        Window_Test::SetUp();
        win_clipboard::set_system_mirror(false);
        win_clipboard::empty();
        frame->user_options().quick_detailing = false;
    }
    void TearDown() override {
        win_clipboard::empty();
        win_clipboard::set_system_mirror(true);
        Window_Test::TearDown();
    }
    // Delivers posted messages before returning, so that a test can assert on the outcome right
    // after the call.
    void command(Diagram3_Win& win, unsigned id) {
        win.EvCommand(id, kCommandFromMenu);
        win_app::deliver_posted();
    }
    bool enabled(Diagram3_Win& win, unsigned id) {
        TCommandEnabler enabler(id);
        win.CommandEnable(enabler);
        return enabler.enabled();
    }
    // Clipboard Options: the two choices clicked, then OK or Cancel; a screenshot is kept.
    void clipboard_options(int size_id, int scale_id, int button, const char* shot = nullptr) {
        // Captures by value because the script runs later, when the command opens the dialog and
        // this call has already returned. The shot pointer itself is copied, so the string it
        // points to must live until then; callers pass literals.
        driver.script(Clipboard_Opts_Dialog::kResourceId, [=](Dialog_Player& p) {
            p.click(size_id);
            p.click(scale_id);
            if (shot != nullptr) {
                p.dialog().widget()->adjustSize();
                EXPECT_TRUE(p.dialog().widget()->grab().save(shot)) << shot;
            }
            // The button comes last because it closes the dialog; the choices and the screenshot
            // need it open.
            p.click(button);
        });
    }
    static std::string something_else() { return "held by the user"; }
    // Puts the sentinel alone on the clipboard, so that a picture left by an earlier step cannot
    // be mistaken for a new one.
    void hold_something_else() {
        win_clipboard::empty();
        win_clipboard::set_data(kPrivateFormat, something_else());
    }
    // Requires the sentinel to be intact and both picture formats to be absent; a command that
    // merely added a picture beside it would fail here.
    bool still_holds_something_else() {
        std::string bytes;
        return win_clipboard::get_data(kPrivateFormat, bytes) && bytes == something_else() &&
               !win_clipboard::is_format_available(CF_METAFILEPICT) &&
               !win_clipboard::is_format_available(CF_BITMAP);
    }
    // A missing file, or one shorter than n bytes, gives an empty string rather than a string
    // padded with zero bytes, since a short read puts the stream in a failed state.
    static std::string head_of(const std::string& path, std::size_t n) {
        std::ifstream in(path, std::ios::binary);
        std::string bytes(n, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(n));
        return in ? bytes : std::string();
    }
};

TEST_F(Pictures_Test, copy_puts_both_formats_in_the_chosen_scale_and_cancel_leaves_the_clipboard) {
    Flow_Builder& main = flow("Main");
    main.chain("Assemble Test");
    Scenario_Win& win = open(main.flow());
    EXPECT_TRUE(enabled(win, kCopyPicture));

    // Cancelling must keep the sentinel, which shows that the clipboard is not emptied before the
    // dialog is accepted.
    hold_something_else();
    clipboard_options(Clipboard_Opts_Dialog::kSinglePageId, Clipboard_Opts_Dialog::kMetricId,
                      IDCANCEL);
    command(win, kCopyPicture);
    EXPECT_TRUE(still_holds_something_else());

    struct Row {
        const char* name;
        int scale_id;
        int mapping_mode;
    };
    const std::vector<Row> rows = {
        {"metric", Clipboard_Opts_Dialog::kMetricId, kMmIsotropic},
        {"one to one", Clipboard_Opts_Dialog::kOneToOneId, kMmText},
    };
    for (const Row& row : rows) {
        hold_something_else();
        // The screenshot is taken in the metric row alone; the other row passes null and skips it.
        clipboard_options(Clipboard_Opts_Dialog::kSinglePageId, row.scale_id, IDOK,
                          row.mapping_mode == kMmIsotropic ? "clipboard_options_306.png" : nullptr);
        command(win, kCopyPicture);
        // The sentinel must be gone: an accepted copy replaces the clipboard's contents instead of
        // adding to them.
        EXPECT_FALSE(win_clipboard::is_format_available(kPrivateFormat)) << row.name;
        Clipboard_Picture picture;
        ASSERT_TRUE(clipboard_picture(picture)) << row.name;
        EXPECT_EQ(picture.mapping_mode, row.mapping_mode) << row.name;
        EXPECT_TRUE(contains(picture.content.texts, "Assemble")) << row.name;
        EXPECT_TRUE(contains(picture.content.texts, "Test")) << row.name;
        std::string bmp;
        ASSERT_TRUE(win_clipboard::get_data(CF_BITMAP, bmp)) << row.name;
        EXPECT_EQ(bmp.substr(0, 2), "BM") << row.name;
    }
    // The last accepted row chose one to one, and that choice stays in the options after the
    // dialog has closed.
    EXPECT_EQ(options().clipboard_metric, false);
}

TEST_F(Pictures_Test, an_ostn_is_pictured_and_written_with_ellipses) {
    Ostn_Builder net(*project, "Net");
    net.arc("Cold", "Warm");
    ASSERT_TRUE(frame->open_diagram_in_new_window(net.ostn()));
    auto* win = dynamic_cast<OSTN_Win*>(frame->GetActiveChild());
    ASSERT_NE(win, nullptr);
    paint(*win);
    // Called directly with a size, so no options dialog needs scripting. The first argument is the
    // height and the second the width; the bitmap checked below is 30 wide and 40 high, so the
    // sign of -40 does not reach its dimensions.
    win->output_commands().copy_picture_to_clipboard(-40, 30);
    Clipboard_Picture picture;
    ASSERT_TRUE(clipboard_picture(picture));
    // One ellipse for each of the two states, Cold and Warm.
    EXPECT_EQ(picture.content.ellipses, 2);
    std::string bmp;
    ASSERT_TRUE(win_clipboard::get_data(CF_BITMAP, bmp));
    QImage image;
    ASSERT_TRUE(image.loadFromData(reinterpret_cast<const uchar*>(bmp.data()),
                                   static_cast<int>(bmp.size()), "BMP"));
    EXPECT_EQ(image.width(), 30);
    EXPECT_EQ(image.height(), 40);

    const std::string path = dir.file("net.svg");
    driver.answer_file(path);
    // IDCANCEL declines the offer to open the file, so no opener is involved here.
    driver.expect_message("Success Generating SVG File.\n Open it?", IDCANCEL);
    command(*win, kSvg);
    EXPECT_NE(read_file_bytes(path).find("<ellipse"), std::string::npos);
}

// The kind comes from the file name's own suffix, in any case; the user's clipboard is kept.
TEST_F(Pictures_Test, save_as_picks_the_kind_by_the_file_names_suffix_and_keeps_the_clipboard) {
    Flow_Builder& main = flow("Main");
    main.chain("Assemble Test");
    Scenario_Win& win = open(main.flow());
    // The dot in the folder name matters: searching the whole path for the last dot would read
    // "v2/g" as a suffix for plans.v2/g, which has to be refused as having none.
    ASSERT_EQ(::mkdir(dir.file("plans.v2").c_str(), 0755), 0);
    const std::string jpeg_magic("\xFF\xD8\xFF", 3);
    const std::string wmf_magic("\xD7\xCD\xC6\x9A", 4);
    struct Row {
        const char* name;
        const char* file;
        std::string magic; // empty: refused
    };
    const std::vector<Row> rows = {
        {"jpeg", "a.jpg", jpeg_magic},
        {"upper case", "B.JPG", jpeg_magic},
        {"long jpeg suffix", "c.Jpeg", jpeg_magic},
        {"bitmap", "d.bmp", "BM"},
        {"metafile in upper case", "e.WMF", wmf_magic},
        {"dotted folder", "plans.v2/f.jpg", jpeg_magic},
        {"dotted folder, no suffix", "plans.v2/g", ""},
        {"two dots", "h.old.bmp", "BM"},
        {"refused kind", "i.png", ""},
    };
    for (const Row& row : rows) {
        hold_something_else();
        const std::string path = dir.file(row.file);
        driver.answer_file(path);
        if (row.magic.empty()) {
            driver.expect_message("Invalid File Extension", IDOK);
        }
        command(win, kSavePicture);
        EXPECT_EQ(head_of(path, row.magic.size()), row.magic) << row.name;
        EXPECT_TRUE(still_holds_something_else()) << row.name;
    }
    // The first request belongs to the first row, so it shows the defaults the dialog was offered
    // with.
    const File_Dialog_Request& asked = driver.file_requests().front();
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.file_name, "*.jpg");
    EXPECT_EQ(asked.default_ext, "jpg");

    // A file that cannot be written is said so.
    driver.answer_file(dir.file("missing/j.bmp"));
    // The suffix is an accepted one and the folder "missing" is not created, so the failure comes
    // from opening the file, not from the suffix check.
    driver.expect_message("Unable to open the output file.", IDOK);
    command(win, kSavePicture);

    // No file name stands for a dismissed file dialog; no message is queued because none is
    // expected.
    driver.answer_file(std::nullopt);
    command(win, kSavePicture);
}

TEST_F(Pictures_Test, svg_is_written_reported_and_opened_as_one_argument) {
    Flow_Builder& main = flow("Main");
    main.chain("Assemble Test");
    Scenario_Win& win = open(main.flow());
    // A parent that is a regular file stops every writer, root included.
    { std::ofstream(dir.file("plain")) << "x"; }
    struct Row {
        const char* name;
        const char* file;
        const char* message; // the first box
        int answer;
        // What the opener returns to the command: 0 counts as launched, while 1 leads to the
        // browser message.
        int opener_result;
        const char* last_message; // after the question, or null
        bool written;
        // Whether the opener was called, not whether it succeeded; the "no browser" row has true
        // here although its opener returns 1.
        bool opened;
    };
    const std::vector<Row> rows = {
        {"opened", "Flow one.svg", "Success Generating SVG File.\n Open it?", IDOK, 0, nullptr,
         true, true},
        {"upper case, not opened", "TWO.SVG", "Success Generating SVG File.\n Open it?", IDCANCEL,
         0, nullptr, true, false},
        {"no browser", "three.svg", "Success Generating SVG File.\n Open it?", IDOK, 1,
         "Cannot Launch the Default Browser.", true, true},
        {"unwritable folder", "plain/four.svg", "SVG Generation is not successful.", IDOK, 0,
         nullptr, false, false},
        {"other suffix", "five.svgz", "Invalid File Extension", IDOK, 0, nullptr, false, false},
    };
    for (const Row& row : rows) {
        opened_pages.clear();
        // Replaces the real opener with one that records each page it is given, so no browser
        // starts and the argument can be compared.
        set_document_opener([this, &row](const std::string& page) {
            opened_pages.push_back(page);
            return row.opener_result;
        });
        const std::string path = dir.file(row.file);
        driver.answer_file(path);
        driver.expect_message(row.message, row.answer);
        if (row.last_message != nullptr) {
            driver.expect_message(row.last_message, IDOK);
        }
        command(win, kSvg);
        EXPECT_EQ(head_of(path, 5) == "<?xml", row.written) << row.name;
        // The first row's file name contains a space. Comparing against a single-element vector
        // proves that the path arrives whole and is not split at the space.
        EXPECT_EQ(opened_pages,
                  row.opened ? std::vector<std::string>{path} : std::vector<std::string>{})
            << row.name;
    }
    EXPECT_EQ(driver.file_requests().front().default_ext, "svg");
}

// Two diagrams exist but one is open. With the active diagram chosen in the dialog, the text must
// name the open one and leave out the other.
TEST_F(Pictures_Test, export_writes_the_shown_diagram) {
    Flow_Builder& main = flow("Main");
    main.chain("Assemble Test");
    Flow_Builder& other = flow("Elsewhere");
    other.chain("Paint");
    Scenario_Win& win = open(main.flow());
    const std::string path = dir.file("main.txt");
    driver.script(UI3_Dump_Options_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(UI3_Dump_Options_Dialog::kActiveDiagramId);
        p.click(IDOK);
    });
    driver.answer_file(path);
    driver.expect_message("The export operation was successful; no errors reported.", IDOK);
    command(win, kExportText);
    const std::string text = read_file_bytes(path);
    EXPECT_NE(text.find("Main"), std::string::npos);
    EXPECT_EQ(text.find("Elsewhere"), std::string::npos);
}

// The selection picture: the two selected uses and their link, an Informational referent
// whose element is not selected; the link to the unselected use stays out.
class Selection_Picture_Test : public Pictures_Test {
protected:
    // A snapshot of the counters, lists, windows and modified flag that a temporary copy could
    // disturb. Comparing one taken before with one taken after shows whether everything was put
    // back, and the stream operator makes a mismatch readable in the test output.
    struct Marks {
        std::int32_t scenarios, junctions, links, uses_a, uses_b, listed_a, listed_b;
        std::size_t flows, windows;
        bool modified;
        bool operator==(const Marks&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Marks& m) {
            return out << "scenario " << m.scenarios << ", junction " << m.junctions << ", link "
                       << m.links << ", uses of A " << m.uses_a << "/" << m.listed_a << ", of B "
                       << m.uses_b << "/" << m.listed_b << ", flows " << m.flows << ", windows "
                       << m.windows << ", modified " << m.modified;
        }
    };
    // The diagram must hold uses named A and B; a cast to a reference throws if either is
    // something else. For each process both the use counter and the number of listed uses are
    // kept, as one could be restored without the other.
    Marks marks(Flow_Builder& f) {
        auto& a = dynamic_cast<Qx3_Uob_Use&>(f.at("A"));
        auto& b = dynamic_cast<Qx3_Uob_Use&>(f.at("B"));
        Qx_Ref<Qx3_UOB> pa = a.uob();
        Qx_Ref<Qx3_UOB> pb = b.uob();
        return {project->scenario_counter(),
                project->junction_counter(),
                project->pf_link_counter(),
                pa->use_counter(),
                pb->use_counter(),
                pa->uob_use_ids().used(),
                pb->uob_use_ids().used(),
                static_cast<std::size_t>(project->list_all_process_flows()->count()),
                frame->children().size(),
                project->is_project_modified()};
    }
    // Selects A, B, R and both links. The link from B to C is included on purpose although C is
    // not, so that a link with one unselected end is exercised.
    void select_all_but_c(Scenario_Win& win, Flow_Builder& f) {
        win.select_only(f.at("A").id());
        Qx_Ref<Qx3_Link> ab = f.at("A").find_link_to(f.at("B"));
        Qx_Ref<Qx3_Link> bc = f.at("B").find_link_to(f.at("C"));
        // Toggling flips the state, so each id may appear once, and A, already selected above,
        // must not be repeated.
        for (const std::uint32_t id : {f.at("B").id(), ab->id(), bc->id(), f.at("R").id()}) {
            win.toggle_selected(id);
        }
    }
};

TEST_F(Selection_Picture_Test, copies_uses_one_link_and_the_referent_and_leaves_nothing_behind) {
    Flow_Builder& main = flow("Main");
    main.chain("A B C");
    main.attach("R", main.at("C"));
    Scenario_Win& win = open(main.flow());
    select_all_but_c(win, main);
    // Cleared after building and selecting, so the snapshot starts unmodified and a copy that
    // marks the project as modified is noticed.
    project->set_project_modified(false);
    const Marks before = marks(main);

    hold_something_else();
    clipboard_options(Clipboard_Opts_Dialog::kSinglePageId, Clipboard_Opts_Dialog::kMetricId,
                      IDCANCEL);
    command(win, kCopySelection);
    EXPECT_TRUE(still_holds_something_else());
    EXPECT_EQ(marks(main), before);

    EXPECT_TRUE(enabled(win, kCopySelection));
    clipboard_options(Clipboard_Opts_Dialog::kSinglePageId, Clipboard_Opts_Dialog::kMetricId, IDOK);
    command(win, kCopySelection);
    Clipboard_Picture picture;
    ASSERT_TRUE(clipboard_picture(picture));
    // The copies with their numbers (the next occurrence of each process), the referent's
    // label and the copied link's number; nothing of C.
    std::vector<std::string> texts = picture.content.texts;
    // Sorted so that the comparison does not depend on the order of drawing.
    std::sort(texts.begin(), texts.end());
    // The chain has two links, A to B and B to C, so the copied link takes the next number, 3. The
    // snapshot comparison further down then requires the counter to be back at its earlier value.
    EXPECT_EQ(texts, (std::vector<std::string>{"1.2", "2.2", "A", "B", "L3", "Process / A"}));
    // One arrowhead: the link between the two copies.
    EXPECT_EQ(count_of(picture.content.polygons, 3), 1);
    // The second window's client area, kept to look at.
    std::string bmp;
    ASSERT_TRUE(win_clipboard::get_data(CF_BITMAP, bmp));
    QImage shot;
    ASSERT_TRUE(shot.loadFromData(reinterpret_cast<const uchar*>(bmp.data()),
                                  static_cast<int>(bmp.size()), "BMP"));
    EXPECT_TRUE(shot.save("selection_picture.png"));
    // Cancelling left the project untouched earlier; here the same must hold after a completed
    // copy, whose temporary uses, link, diagram and window have to be gone.
    EXPECT_EQ(marks(main), before);
    EXPECT_EQ(frame->GetActiveChild(), &win);
    EXPECT_FALSE(options().presentation_mode);
}

TEST_F(Selection_Picture_Test, copies_keep_their_grid_places_from_the_smallest_row_and_column) {
    Flow_Builder& main = flow("Main");
    main.chain("A B C");
    main.attach("R", main.at("C"));
    Scenario_Win& win = open(main.flow());
    select_all_but_c(win, main);
    Qx_Ref<Qx3_Process_Flow> target = project->create_process_flow("Target");
    target->set_parent_uob_use(nullptr);
    // Copies into a diagram the test owns, because the clipboard command removes its own copies
    // before they could be examined.
    const auto copies = win.picture_commands().copy_selection_into(*target);

    const auto copy = [&](const char* name) {
        // The result maps each original's id to its copy's id; at() throws if the named element
        // was not copied.
        return project->load_linkable(copies.at(main.at(name).id()));
    };
    const auto a = copy("A");
    const auto b = copy("B");
    const auto r = copy("R");
    // A, B and C lie along one row, B one column after A; the smallest row and column of
    // the copies are 0.
    EXPECT_EQ(b->user_row(), a->user_row());
    EXPECT_EQ(b->user_column(), a->user_column() + 1);
    EXPECT_EQ(std::min({a->user_row(), b->user_row(), r->user_row()}), 0);
    EXPECT_EQ(std::min({a->user_column(), b->user_column(), r->user_column()}), 0);
    EXPECT_TRUE(a->has_link_to(*b));
    // Both links were selected, but the one to C has no copied end there and is dropped.
    EXPECT_EQ(target->links()->count(), 1);
    EXPECT_EQ(target->uob_uses()->count(), 2);
    auto* referent = dynamic_cast<Qx3_Referent*>(r.get());
    ASSERT_NE(referent, nullptr);
    EXPECT_EQ(referent->referent_type(), 0);
    // The original R is attached to C, which is not among the copies, so the copied referent is
    // attached to nothing, shown by element id 0.
    EXPECT_EQ(referent->attached_element_id(), 0U);
}

} // namespace
