// The writers of a user's files over a file that is already there: a write that fails (the
// N-th disk operation refused, N stepped up until the write succeeds, or a file system that
// fills up) or is stopped part-way leaves the old file byte for byte and nothing beside it; a
// new file gets the mode a plain create gives under the umask. The neutral text export, the
// cost reports and the MPX file have the same checks beside their own fixtures.
#include "idef3/Qx3_Process_Flow.h"
#include "model/Qx_Job_Status.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_XML_Options.h"
#include "platform/common/Fault_Point.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Jpeg_Writer.h"
#include "platform/gdi/Record_Dc.h"
#include "platform/gdi/Wmf_Writer.h"
#include "platform/visio/Vdx_Writer.h"
#include "platform/visio/Visio_Data.h"
#include "platform/visio/Visio_Status.h"
#include "publish/html/Html_Page_File.h"
#include "publish/xml/Qx3_XML_Generator_V2.h"
#include "reports/Report_File.h"
#include "simulation/witness/Sim_File_Struct.h"
#include "simulation/witness/Witness_File.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/support/Replaced_File_Checks.h"
#include "tests/support/Scratch_Dir.h"
#include "tests/views/Display_Fixture.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>

namespace {

const std::string old_bytes = "the user's own file\r\n";
// Longer than the full disk's room, so every writer's output meets it.
constexpr rlim_t full_disk_room = 16;
// The text the plain file writers write: several of their buffers' worth.
const std::string long_text = [] {
    std::string text;
    for (int i = 0; i < 20000; ++i) {
        text += "line " + std::to_string(i) + "\n";
    }
    return text;
}();

// A project with one small flow, for the writers that draw or walk a model.
struct Model {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    std::unique_ptr<Flow_Builder> flow;
    UI3_Diagram_Options diagram_options;

    Model() {
        flow = std::make_unique<Flow_Builder>(*project, "Assemble");
        flow->chain("Cut Drill Paint");
    }
};

struct Writer_Row {
    const char* name;
    // Writes the file at target; true when the writer reports success.
    std::function<bool(Model&, const std::string& target)> write;
    // Starts the write and stops it part-way (the user's Stop, or the writer dropped before
    // its end); empty for writers that write from memory in one go.
    std::function<void(Model&, const std::string& target)> stop;
};

std::string folder_of_target(const std::string& target) {
    return target.substr(0, target.rfind('/'));
}

bool write_report(const std::string& target) {
    std::unique_ptr<Report_File> file = Report_File::create(target);
    if (file == nullptr) {
        return false;
    }
    file->stream() << long_text;
    return file->close();
}

QImage picture() {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

const std::vector<Writer_Row>& writer_rows() {
    static const std::vector<Writer_Row> rows = {
        {"report", [](Model&, const std::string& target) { return write_report(target); },
         [](Model&, const std::string& target) {
             std::unique_ptr<Report_File> file = Report_File::create(target);
             ASSERT_NE(file, nullptr);
             file->stream() << long_text;
             // Dropped unclosed, as a report build that is stopped.
         }},
        {"HTML page",
         [](Model&, const std::string& target) {
             std::unique_ptr<Html_Page_File> page = Html_Page_File::create(target);
             page->out() << long_text;
             return page->close();
         },
         {}},
        {"XML document",
         [](Model& model, const std::string& target) {
             UI3_XML_Options options;
             options.target_path = folder_of_target(target);
             Qx_Job_Status status;
             Qx3_XML_Generator_V2 generator(*model.project, options, target, status);
             generator.generate();
             return !generator.failed();
         },
         {}},
        {"WITNESS file",
         [](Model&, const std::string& target) {
             Witness_File file(target);
             file.stream() << long_text;
             return file.close();
         },
         [](Model&, const std::string& target) {
             Witness_File file(target);
             file.stream() << long_text;
         }},
        {"WITNESS name map",
         [](Model& model, const std::string& target) {
             W_TList<Sim_File_Struct> files(true);
             for (int i = 0; i < 400; ++i) {
                 files.append(new Sim_File_Struct(&model.flow->flow(),
                                                  "SUB" + std::to_string(i) + ".SUB", 0));
             }
             return write_sim_name_map(files, target);
         },
         {}},
        {"SVG picture",
         [](Model& model, const std::string& target) {
             Drawn_Diagram drawn(*model.project, model.flow->flow(), model.diagram_options);
             drawn.route_and_build();
             gdi::Record_Dc dc(caps_at(96));
             return drawn.display->write_svg(target, dc, false);
         },
         {}},
        {"PNG picture",
         [](Model&, const std::string& target) {
             return gdi::Bitmap(picture()).save(target, "PNG") == gdi::Gdi_Status::ok;
         },
         {}},
        {"BMP picture",
         [](Model&, const std::string& target) {
             return gdi::Bitmap(picture()).save(target, "BMP") == gdi::Gdi_Status::ok;
         },
         {}},
        {"JPEG picture",
         [](Model&, const std::string& target) {
             return gdi::Jpeg_Writer::write(picture(), target, 75) == gdi::Gdi_Status::ok;
         },
         {}},
        {"WMF picture",
         [](Model&, const std::string& target) {
             gdi::Record_Dc dc;
             dc.rectangle(0, 0, 300, 200);
             dc.ellipse(10, 10, 200, 100);
             return gdi::Wmf_Writer::write(dc.metafile(), target, {0, 0, 300, 200}, 96) ==
                    gdi::Gdi_Status::ok;
         },
         {}},
        {"Visio drawing",
         [](Model&, const std::string& target) {
             visio::Document_Data document;
             std::string reason;
             return visio::write_drawing_file(document, target, reason) == visio::ok;
         },
         {}},
    };
    return rows;
}

// Only the target, never a new file of the writer's, is left in the folder; other files the
// writer makes beside its target (the XML document's error log) are not its staging.
void expect_no_staged_file(const Scratch_Dir& dir, const std::string& name) {
    for (const std::string& entry : folder_entries(dir.path())) {
        EXPECT_NE(entry.rfind("." + name + ".", 0), 0U) << "left behind: " << entry;
    }
}

TEST(Replaced_Files, a_failure_at_any_disk_operation_keeps_the_old_file) {
    for (const Writer_Row& row : writer_rows()) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(testing::Message() << row.name << ", failure at " << n);
            ASSERT_LT(n, 500) << "the write never succeeds";
            Model model;
            Scratch_Dir dir;
            const std::string target = dir.file("target.out");
            ASSERT_TRUE(write_file_bytes(target, old_bytes));
            fault_point::fail_at(n);
            const bool written = row.write(model, target);
            const bool fired = !fault_point::armed();
            fault_point::fail_at(0);
            expect_no_staged_file(dir, "target.out");
            if (fired) {
                EXPECT_FALSE(written);
                EXPECT_EQ(read_file_bytes(target), old_bytes);
                continue;
            }
            EXPECT_TRUE(written);
            EXPECT_NE(read_file_bytes(target), old_bytes);
            break;
        }
    }
}

TEST(Replaced_Files, a_full_disk_keeps_the_old_file) {
    for (const Writer_Row& row : writer_rows()) {
        SCOPED_TRACE(row.name);
        Model model;
        Scratch_Dir dir;
        const std::string target = dir.file("target.out");
        ASSERT_TRUE(write_file_bytes(target, old_bytes));
        bool written = true;
        {
            const Full_Disk full(full_disk_room);
            written = row.write(model, target);
        }
        EXPECT_FALSE(written);
        EXPECT_EQ(read_file_bytes(target), old_bytes);
        expect_no_staged_file(dir, "target.out");
    }
}

TEST(Replaced_Files, a_stopped_write_keeps_the_old_file) {
    for (const Writer_Row& row : writer_rows()) {
        if (!row.stop) {
            continue;
        }
        SCOPED_TRACE(row.name);
        Model model;
        Scratch_Dir dir;
        const std::string target = dir.file("target.out");
        ASSERT_TRUE(write_file_bytes(target, old_bytes));
        row.stop(model, target);
        EXPECT_EQ(read_file_bytes(target), old_bytes);
        EXPECT_EQ(folder_entries(dir.path()), std::set<std::string>{"target.out"});
    }
}

TEST(Replaced_Files, a_new_file_has_the_mode_of_a_plain_create) {
    for (const mode_t mask : {mode_t{022}, mode_t{027}}) {
        const Scoped_Umask umask(mask);
        for (const Writer_Row& row : writer_rows()) {
            SCOPED_TRACE(testing::Message() << row.name << ", umask " << std::oct << mask);
            Model model;
            Scratch_Dir dir;
            const std::string target = dir.file("new.out");
            ASSERT_TRUE(row.write(model, target));
            EXPECT_EQ(file_mode_of(target), static_cast<int>(0666 & ~mask));
        }
    }
}

} // namespace
