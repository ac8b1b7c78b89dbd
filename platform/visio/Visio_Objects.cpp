/*
 * Carries out the automation calls on an application state held in this process, touching drawing
 * files only in Documents::add and Document::save_as. Apart from is_running, each call first asks
 * fault_hit whether to fail by injection, then checks its handle, does its work and answers a
 * status code; some also pass their failures to report. Handles share ownership of document and
 * page records but name shapes and masters by id, so they stay usable while the containers grow.
 * The usual path runs from Application through Documents, Document, Pages and Page to a Shape.
 */
#include "platform/visio/Visio_Objects.h"

#include "platform/visio/Vdx_Reader.h"
#include "platform/visio/Vdx_Writer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

namespace visio {
namespace {

constexpr const char* kVersion = "6.0";

// One state for the whole process. quit empties documents but leaves new_drawings, so after
// Drawing1 and Drawing2 the next new drawing is Drawing3, even in an application created again.
struct App_State {
    bool running = false;
    std::vector<std::shared_ptr<Document_Data>> documents;
    int new_drawings = 0;
};

App_State& app() {
    static App_State state;
    return state;
}

// Stencils read by Documents.Add, kept parsed for the life of the process: the Export Visio
// command starts the drawing program afresh for each generation, and each opens the same
// stencil. A kept stencil serves its path again only while the file holds exactly the bytes it
// was read from (reading them is a small part of parsing them); any change is read and checked
// afresh. Only documents of masters alone (no pages: nothing a caller can change in place) from
// small files are kept, a few at a time; a drawing is read as it always was.
class Read_Stencils {
public:
    int read(const std::string& path, Document_Data& out, std::string& reason) {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        // A file whose size cannot be read or is over the limit goes the plain way, and nothing is
        // kept.
        if (error || size > kMaxKeptBytes) {
            return read_drawing_file(path, out, reason);
        }
        std::string bytes;
        int status = read_drawing_file_bytes(path, bytes, reason);
        if (status != ok) {
            return status;
        }
        const auto same_path = [&path](const Kept& kept) { return kept.path == path; };
        auto found = std::find_if(kept_.begin(), kept_.end(), same_path);
        // Paths compare as text, contents byte for byte. A hit hands out a copy, so masters the
        // caller later adds to its document leave the kept one as it was.
        if (found != kept_.end() && found->bytes == bytes) {
            out = found->document;
            return ok;
        }
        // Parsed into a local document, so a failure leaves out and an entry already kept for this
        // path unchanged.
        Document_Data document;
        status = read_drawing_bytes(bytes, path, document, reason);
        if (status != ok) {
            return status;
        }
        // The size is checked again because the file may have grown since file_size looked. Pages
        // are held by shared pointers, so copies of a document with pages would all change
        // together.
        if (document.pages.empty() && bytes.size() <= kMaxKeptBytes) {
            if (found == kept_.end() && kept_.size() >= kMaxKeptFiles) {
                kept_.erase(kept_.begin());
                // Erasing invalidates found, so it is set to the new end before the insertion.
                found = kept_.end();
            }
            if (found == kept_.end()) {
                found = kept_.insert(kept_.end(), Kept{path, {}, {}});
            }
            found->bytes = std::move(bytes);
            found->document = document;
        }
        out = std::move(document);
        return ok;
    }

private:
    static constexpr std::uintmax_t kMaxKeptBytes = 1024 * 1024;
    static constexpr std::size_t kMaxKeptFiles = 4;

    struct Kept {
        std::string path;
        std::string bytes;
        Document_Data document;
    };
    // Age counts from the first keeping: an entry read afresh stays in its place, and the front
    // one goes when a fifth path comes.
    std::vector<Kept> kept_; // oldest first
};

Read_Stencils& read_stencils() {
    static Read_Stencils stencils;
    return stencils;
}

// A member whose failures the user hears of at once.
int reported(std::string_view member, int status, std::string_view reason) {
    report(member, reason);
    return status;
}

// The status is the same either way; reports only decides whether report is called as well.
int injected_failure(std::string_view member, bool reports) {
    return reports ? reported(member, injected, "the call failed") : injected;
}

// plans/flow.vdx gives flow.vdx; a path without a slash comes back whole.
std::string file_name_part(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// The first vertex stays at (0, 0) and the second follows the frame through its formulas, so the
// line fits its ends after any later recalculate. Until one runs, the second vertex is (0, 0) too.
void add_line_geometry(Sheet& sheet) {
    Geometry line;
    line.no_fill = true;
    line.vertices.resize(2);
    line.vertices[1].x.formula = "Width";
    line.vertices[1].y.formula = "Height";
    sheet.geometry.push_back(std::move(line));
}

// Replaces whole cells, not just values: a formula left in an end cell would overwrite the new
// coordinate at the next recalculate.
void set_ends(Sheet& sheet, double x1, double y1, double x2, double y2) {
    sheet.cells[static_cast<std::size_t>(Cell_Id::begin_x)] = {x1, {}, units_inches};
    sheet.cells[static_cast<std::size_t>(Cell_Id::begin_y)] = {y1, {}, units_inches};
    sheet.cells[static_cast<std::size_t>(Cell_Id::end_x)] = {x2, {}, units_inches};
    sheet.cells[static_cast<std::size_t>(Cell_Id::end_y)] = {y2, {}, units_inches};
}

} // namespace

// Application

int Application::get_running(Application& out) {
    if (fault_hit("Application.GetRunning")) {
        return injected;
    }
    // Attaches to a running application and never starts one; create does that.
    if (!app().running) {
        return no_application;
    }
    out.held_ = true;
    return ok;
}

int Application::create(Application& out) {
    if (fault_hit("Application.Create")) {
        return injected;
    }
    // If the application runs already, this changes nothing in it and its open documents stay.
    app().running = true;
    out.held_ = true;
    return ok;
}

bool Application::is_running() {
    return app().running;
}

int Application::version(std::string& out) const {
    if (fault_hit("Application.Version")) {
        return injected_failure("Application.Version", true);
    }
    // Both checks are needed: quit clears held_ only on the handle it is called on, so other
    // handles learn of the end from running.
    if (!held_ || !app().running) {
        return reported("Application.Version", no_application, "the application has ended");
    }
    out = kVersion;
    return ok;
}

int Application::documents(Documents& out) const {
    if (fault_hit("Application.Documents")) {
        return injected;
    }
    if (!held_ || !app().running) {
        return no_application;
    }
    out.held_ = true;
    return ok;
}

int Application::quit() {
    if (fault_hit("Application.Quit")) {
        return injected;
    }
    if (!held_ || !app().running) {
        return no_application;
    }
    app().running = false;
    // Drops the list's share of each document. A Document handle still holding one keeps its
    // record alive, though Document::index no longer finds it.
    app().documents.clear();
    held_ = false;
    return ok;
}

// Documents

int Documents::count(int& out) const {
    if (fault_hit("Documents.Count")) {
        return injected_failure("Documents.Count", true);
    }
    if (!held_ || !app().running) {
        return reported("Documents.Count", no_application, "the application has ended");
    }
    out = static_cast<int>(app().documents.size());
    return ok;
}

// Opening changes the application's documents, not the handle: not const, as in the program.
// NOLINTNEXTLINE(readability-make-member-function-const)
int Documents::add(std::string_view file, Document& out) {
    if (fault_hit("Documents.Add")) {
        // An injected failure is reported when a file was to be opened, but not for a new drawing.
        return injected_failure("Documents.Add", !file.empty());
    }
    if (!held_ || !app().running) {
        return no_application;
    }
    // Document::index answers a 16-bit position, so the list stops at 32767 documents.
    if (app().documents.size() >= static_cast<std::size_t>(INT16_MAX)) {
        return invalid_argument;
    }
    auto data = std::make_shared<Document_Data>();
    if (file.empty()) {
        data->name = "Drawing" + std::to_string(++app().new_drawings);
        auto page = std::make_shared<Page_Data>();
        page->id = data->next_page_id++;
        page->name = "Page-1";
        data->pages.push_back(std::move(page));
    } else {
        std::string reason;
        const int status = read_stencils().read(std::string(file), *data, reason);
        if (status != ok) {
            return reported("Documents.Add", status, reason);
        }
        // The caller's path is set only after the read succeeded; a failed read returns above and
        // the document is never listed.
        data->path = std::string(file);
        data->name = file_name_part(file);
    }
    app().documents.push_back(data);
    out.data_ = std::move(data);
    return ok;
}

int Documents::item(int index, Document& out) const {
    if (fault_hit("Documents.Item")) {
        return injected;
    }
    if (!held_ || !app().running) {
        return no_application;
    }
    // Positions count from 1, as in the other item members.
    if (index < 1 || static_cast<std::size_t>(index) > app().documents.size()) {
        return not_found;
    }
    out.data_ = app().documents[static_cast<std::size_t>(index) - 1];
    return ok;
}

int Documents::item(std::string_view full_path, Document& out) const {
    if (fault_hit("Documents.Item")) {
        return injected;
    }
    if (!held_ || !app().running) {
        return no_application;
    }
    for (const auto& document : app().documents) {
        // A drawing not yet saved has no path, and the first check keeps an empty full_path from
        // finding it. Otherwise the path must match letter for letter.
        if (!document->path.empty() && document->path == full_path) {
            out.data_ = document;
            return ok;
        }
    }
    return not_found;
}

// Document

int Document::name(std::string& out) const {
    if (fault_hit("Document.Name")) {
        return injected_failure("Document.Name", true);
    }
    if (!data_) {
        return reported("Document.Name", not_found, "no document");
    }
    out = data_->name;
    return ok;
}

int Document::full_name(std::string& out) const {
    if (fault_hit("Document.FullName")) {
        return injected_failure("Document.FullName", true);
    }
    if (!data_) {
        return reported("Document.FullName", not_found, "no document");
    }
    out = data_->path.empty() ? data_->name : data_->path;
    return ok;
}

int Document::index(std::int16_t& out) const {
    if (fault_hit("Document.Index")) {
        return injected_failure("Document.Index", true);
    }
    // The handle may outlive the document's place in the list, after quit for instance, so the
    // record is looked for by identity. The first document answers 1.
    const auto& open = app().documents;
    const auto it = std::find(open.begin(), open.end(), data_);
    if (!data_ || it == open.end()) {
        return reported("Document.Index", not_found, "the document is not open");
    }
    out = static_cast<std::int16_t>(it - open.begin() + 1);
    return ok;
}

int Document::masters(Masters& out) const {
    if (fault_hit("Document.Masters")) {
        return injected;
    }
    if (!data_) {
        return not_found;
    }
    out.doc_ = data_;
    return ok;
}

int Document::pages(Pages& out) const {
    if (fault_hit("Document.Pages")) {
        return injected;
    }
    if (!data_) {
        return not_found;
    }
    out.doc_ = data_;
    return ok;
}

int Document::save_as(std::string_view file) {
    if (fault_hit("Document.SaveAs")) {
        return injected_failure("Document.SaveAs", true);
    }
    if (!data_) {
        return reported("Document.SaveAs", not_found, "no document");
    }
    if (file.empty()) {
        return reported("Document.SaveAs", invalid_argument, "no file name");
    }
    std::string reason;
    const int status = write_drawing_file(*data_, std::string(file), reason);
    if (status != ok) {
        return reported("Document.SaveAs", status, reason);
    }
    // The document takes its new path and name only once the file is written; after a failure it
    // keeps the old ones.
    data_->path = std::string(file);
    data_->name = file_name_part(file);
    return ok;
}

// Pages and Page

int Pages::count(int& out) const {
    if (fault_hit("Pages.Count")) {
        return injected_failure("Pages.Count", true);
    }
    if (!doc_) {
        return reported("Pages.Count", not_found, "no document");
    }
    out = static_cast<int>(doc_->pages.size());
    return ok;
}

int Pages::item(int index, Page& out) const {
    if (fault_hit("Pages.Item")) {
        return injected;
    }
    if (!doc_ || index < 1 || static_cast<std::size_t>(index) > doc_->pages.size()) {
        return not_found;
    }
    out.doc_ = doc_;
    out.page_ = doc_->pages[static_cast<std::size_t>(index) - 1];
    return ok;
}

int Pages::add(Page& out) {
    if (fault_hit("Pages.Add")) {
        return injected;
    }
    if (!doc_) {
        return not_found;
    }
    auto page = std::make_shared<Page_Data>();
    page->id = doc_->next_page_id++;
    // Named by position but numbered by counter: the second page of a new drawing is Page-2 with
    // id 1.
    page->name = "Page-" + std::to_string(doc_->pages.size() + 1);
    doc_->pages.push_back(page);
    out.doc_ = doc_;
    out.page_ = std::move(page);
    return ok;
}

int Page::name(std::string& out) const {
    if (fault_hit("Page.Name")) {
        return injected_failure("Page.Name", true);
    }
    if (!page_) {
        return reported("Page.Name", not_found, "no page");
    }
    out = page_->name;
    return ok;
}

int Page::set_name(std::string_view text) {
    if (fault_hit("Page.SetName")) {
        return injected;
    }
    if (!page_) {
        return not_found;
    }
    page_->name = std::string(text);
    return ok;
}

int Page::page_sheet(Shape& out) const {
    if (fault_hit("Page.PageSheet")) {
        return injected;
    }
    if (!page_) {
        return not_found;
    }
    out.doc_ = doc_;
    out.page_ = page_;
    // Shape ids start at 1, so 0 is free to mean the page's own sheet.
    out.id_ = 0;
    return ok;
}

int Page::shapes(Shapes& out) const {
    if (fault_hit("Page.Shapes")) {
        return injected;
    }
    if (!page_) {
        return not_found;
    }
    out.doc_ = doc_;
    out.page_ = page_;
    return ok;
}

int Page::drop(const Master& master, double x, double y, Shape& out) {
    if (fault_hit("Page.Drop")) {
        return injected;
    }
    if (!page_ || !master.doc_ || !std::isfinite(x) || !std::isfinite(y)) {
        // A missing page or master outranks a bad coordinate when both apply.
        return !page_ || !master.doc_ ? not_found : invalid_argument;
    }
    const Master_Data* source = master.doc_->master(master.id_);
    if (source == nullptr) {
        return not_found;
    }
    // Matched by name, so a drawing that already has a master of this name uses its own, even
    // where the other document's differs.
    const Master_Data* own = doc_->master_named(source->name);
    if (own == nullptr) {
        // Ids are counted per document, so the copy takes this drawing's next one. The push_back
        // cannot move source, as a master of this same document would have been found by name
        // above.
        Master_Data copy = *source;
        copy.id = doc_->next_master_id++;
        doc_->masters.push_back(std::move(copy));
        own = &doc_->masters.back();
    }
    const int master_id = own->id;
    Sheet sheet = own->shape.sheet;
    const std::string text = own->shape.text;
    const std::string master_name = own->name;
    Shape_Data& shape = page_->add_shape();
    shape.master_id = master_id;
    shape.text = text;
    shape.sheet = std::move(sheet);
    if (shape.sheet.kind == Sheet_Kind::shape_1d) {
        // A connector of width 2 dropped at (5, 3) gets the ends (4, 3) and (6, 3): level, and
        // centred on the drop point.
        const double half = shape.sheet.cells[static_cast<std::size_t>(Cell_Id::width)].value / 2;
        set_ends(shape.sheet, x - half, y, x + half, y);
    } else {
        shape.sheet.cells[static_cast<std::size_t>(Cell_Id::pin_x)] = {x, {}, units_inches};
        shape.sheet.cells[static_cast<std::size_t>(Cell_Id::pin_y)] = {y, {}, units_inches};
    }
    recalculate(shape.sheet);
    const int id = shape.id;
    // The name needs the id that add_shape has just given: master Box and id 7 make Box.7. It goes
    // through set_shape_name so that Shapes::item can find the shape by it.
    page_->set_shape_name(shape, master_name + "." + std::to_string(id));
    out.doc_ = doc_;
    out.page_ = page_;
    out.id_ = id;
    return ok;
}

int Page::draw_line(double x1, double y1, double x2, double y2, Shape& out) {
    if (fault_hit("Page.DrawLine")) {
        return injected;
    }
    if (!page_) {
        return not_found;
    }
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
        return invalid_argument;
    }
    Shape_Data& shape = page_->add_shape();
    // Geometry and ends are in place before recalculate, which works out the rest: from (1, 5) to
    // (4, 3) the pin is (2.5, 4), width 3, height 2, flip_y 1 and the second vertex (3, 2).
    shape.sheet = make_sheet(Sheet_Kind::shape_1d);
    add_line_geometry(shape.sheet);
    set_ends(shape.sheet, x1, y1, x2, y2);
    recalculate(shape.sheet);
    const int id = shape.id;
    page_->set_shape_name(shape, "Sheet." + std::to_string(id));
    out.doc_ = doc_;
    out.page_ = page_;
    out.id_ = id;
    return ok;
}

// Masters and Master

int Masters::count(int& out) const {
    if (fault_hit("Masters.Count")) {
        return injected_failure("Masters.Count", true);
    }
    if (!doc_) {
        return reported("Masters.Count", not_found, "no document");
    }
    out = static_cast<int>(doc_->masters.size());
    return ok;
}

int Masters::item(int index, Master& out) const {
    if (fault_hit("Masters.Item")) {
        return injected;
    }
    if (!doc_ || index < 1 || static_cast<std::size_t>(index) > doc_->masters.size()) {
        return not_found;
    }
    out.doc_ = doc_;
    // The id is kept rather than a pointer, as the masters vector may grow and move its elements.
    out.id_ = doc_->masters[static_cast<std::size_t>(index) - 1].id;
    return ok;
}

int Masters::item(std::string_view name, Master& out) const {
    if (fault_hit("Masters.Item")) {
        return injected;
    }
    const Master_Data* found = doc_ ? doc_->master_named(name) : nullptr;
    // An empty name finds nothing, even where a master has none.
    if (found == nullptr || name.empty()) {
        return not_found;
    }
    out.doc_ = doc_;
    out.id_ = found->id;
    return ok;
}

int Master::name(std::string& out) const {
    if (fault_hit("Master.Name")) {
        return injected_failure("Master.Name", true);
    }
    // Looked up on every call, so a handle without a document or with an unknown id answers
    // not_found.
    const Master_Data* found = doc_ ? doc_->master(id_) : nullptr;
    if (found == nullptr) {
        return reported("Master.Name", not_found, "no master");
    }
    out = found->name;
    return ok;
}

// Shapes

int Shapes::count(int& out) const {
    if (fault_hit("Shapes.Count")) {
        return injected_failure("Shapes.Count", true);
    }
    if (!page_) {
        return reported("Shapes.Count", not_found, "no page");
    }
    out = static_cast<int>(page_->shapes.size());
    return ok;
}

int Shapes::item(int index, Shape& out) const {
    if (fault_hit("Shapes.Item")) {
        return injected;
    }
    if (!page_ || index < 1 || static_cast<std::size_t>(index) > page_->shapes.size()) {
        return not_found;
    }
    out.doc_ = doc_;
    out.page_ = page_;
    // The position is that of the drawing order; the handle keeps the id, which does not depend on
    // it.
    out.id_ = page_->shapes[static_cast<std::size_t>(index) - 1].id;
    return ok;
}

int Shapes::item(std::string_view name, Shape& out) const {
    if (fault_hit("Shapes.Item")) {
        return injected;
    }
    if (!page_) {
        return not_found;
    }
    // The table's keys are strings, so the view is copied for the look-up. Of shapes sharing a
    // name it gives the first in drawing order.
    const auto it = page_->id_of_name.find(std::string(name));
    if (it == page_->id_of_name.end()) {
        return not_found;
    }
    out.doc_ = doc_;
    out.page_ = page_;
    out.id_ = it->second;
    return ok;
}

} // namespace visio
