/*
 * Reads a drawing file back into diagram records, one per page, and compares master names with the
 * import map. For each page the shapes are first sorted by kind into lists of shape indexes; the
 * record passes then fill one record per list entry, and connector ends, junction kinds and
 * referent targets are worked out from those. One number counter runs through all of this and from
 * page to page, so the order of the passes decides which numbers are given. Each of the three
 * entry operations opens its file through a Visio_Session, which quits the program at the end if
 * it had to start it.
 */
#include "visio/Qx3_Visio_Reader.h"

#include "options/UI3_Visio_Options.h"
#include "platform/visio/Visio_Objects.h"
#include "visio/Qx3_Visio_Automation.h"
#include "visio/Qx3_Visio_Resolve.h"
#include "visio/Qx3_Vs_Doc.h"
#include "visio/Visio_Import_Map.h"

#include <array>
#include <climits>
#include <cstdint>
#include <utility>

namespace {

// One phrase of the import map and what it stands for. The code is kept only for junctions and
// referents, where classify_page_shapes stores it beside the shape's index; for the other
// categories it stays 0.
struct Kind_Word {
    std::string_view word;
    Vs_Category category;
    std::int32_t code;
};

// Tested in this order; the first word the kind text contains decides.
constexpr std::array<Kind_Word, 12> kKindWords = {{
    {"UOB Use", Vs_Category::uob, 0},
    {"State Use", Vs_Category::state, 0},
    {"Junction Async And", Vs_Category::junction, 0},
    {"Junction Sync And", Vs_Category::junction, 1},
    {"Junction Async Or", Vs_Category::junction, 2},
    {"Junction Sync Or", Vs_Category::junction, 3},
    {"Junction Xor", Vs_Category::junction, 4},
    {"Referent Info or GoTo", Vs_Category::referent, 0},
    {"Referent Call-And-Wait", Vs_Category::referent, 2},
    {"Referent Call-And-Continue", Vs_Category::referent, 3},
    {"Process Flow Link", Vs_Category::link, 0},
    {"OSTN Transition Arc", Vs_Category::link, 0},
}};

// No phrase in the table yields this code: "Referent Info or GoTo" gives 0, and
// read_referent_records raises it to 1 when the shape's text starts with "Goto".
constexpr std::int32_t kGoto = 1;
constexpr std::string_view kGotoWord = "Goto";
constexpr std::string_view kShadowCell = "ShdwPattern";
constexpr std::string_view kAddMember = "Documents.Add: ";

// The result is a view into text, so it must not outlive the string it was cut from.
std::string_view cut(std::string_view text, std::size_t limit) {
    return text.substr(0, std::min(text.size(), limit));
}

// Holds the drawing program for one entry operation and quits it at the end only when this
// operation started it.
class Visio_Session {
public:
    Visio_Session() : attach_(connect_to_visio(application_)) {}
    ~Visio_Session() {
        if (attach_ == Visio_Attach::started) {
            (void)application_.quit();
        }
    }
    // A copy would quit the same started program a second time.
    Visio_Session(const Visio_Session&) = delete;
    Visio_Session& operator=(const Visio_Session&) = delete;

    // The document of path: one the program has open, else the file opened. On failure the
    // status is answered and failure names the file (and the line of a refused drawing).
    int open(const std::string& path, visio::Document& out, std::string& failure) {
        if (attach_ == Visio_Attach::none) {
            failure = "The drawing program could not be started to read " + path + ".";
            return visio::no_application;
        }
        visio::Documents documents;
        int status = application_.documents(documents);
        if (status != visio::ok) {
            failure = "The drawing program's documents could not be had to read " + path + ".";
            return status;
        }
        // Asking for the open document first avoids opening a file that the program already has.
        if (documents.item(path, out) == visio::ok) {
            return visio::ok;
        }
        // The lookup just above, or an earlier operation, may have left a failure behind; clearing
        // it makes sure that the reason read below belongs to this add.
        visio::clear_last_failure();
        status = documents.add(path, out);
        if (status != visio::ok) {
            // The reason names the file and the place; the member that failed is no news to
            // the user.
            std::string_view reported = visio::last_failure();
            if (reported.starts_with(kAddMember)) {
                reported.remove_prefix(kAddMember.size());
            }
            failure = reported.empty() ? "The drawing " + path + " could not be opened."
                                       : std::string(reported);
        }
        return status;
    }

private:
    // Must stay declared before attach_: members are built in this order, and the constructor
    // passes application_ to connect_to_visio while initialising attach_.
    visio::Application application_;
    Visio_Attach attach_;
};

std::string page_failure(int page, std::string_view what) {
    return "Page " + std::to_string(page) + " of the drawing: " + std::string(what) +
           " could not be read.";
}

// The shape's text and name, cut to their limits; false when the shape cannot be had.
bool shape_texts(visio::Shapes& shapes, int index, std::string& text, std::string& name) {
    visio::Shape shape;
    if (shapes.item(index, shape) != visio::ok) {
        return false;
    }
    // Callers reuse the same strings for shape after shape, so they are emptied first; a text or
    // name that cannot be read then comes out empty and not as the previous shape's.
    text.clear();
    name.clear();
    (void)shape.text(text);
    (void)shape.name(name);
    // The cut view points into text itself, so a separate string is built from it before the
    // assignment.
    text = std::string(cut(text, vs_text_limit));
    name = std::string(cut(name, vs_text_limit));
    return true;
}

// The common form of the record passes: the text and number of each record in list order.
template <class Record>
void read_records(visio::Shapes& shapes, Qx3_Vs_Diagram& page, const std::vector<int>& list,
                  std::vector<Record>& records) {
    // Starts from default records, one per list entry, so that record i belongs to shape list[i]
    // and nothing of an earlier reading stays. If a shape cannot be had, the pass stops and the
    // remaining records keep their defaults.
    records.assign(list.size(), Record{});
    std::string text;
    std::string name;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!shape_texts(shapes, list[i], text, name)) {
            return;
        }
        set_vs_name(records[i].text, text);
        // Numbers are given out in list order, so a shape's number depends on the shapes read
        // before it.
        records[i].number = number_for_shape_name(page, name);
    }
}

template <class Record> std::int32_t count_of(const std::vector<Record>& records) {
    return static_cast<std::int32_t>(records.size());
}

// Keeps what can be learned of a shape that became no element: its index, its master's name if
// known, and its own name and text where they can be read.
void note_unread_shape(const visio::Shape& shape, int index, Qx3_Vs_Diagram& page,
                       std::string_view master = {}) {
    Qx3_Vs_Unread_Shape& unread = page.unread_shapes.emplace_back();
    unread.index = index;
    set_vs_name(unread.master, master);
    std::string text;
    if (shape.name(text) == visio::ok) {
        set_vs_name(unread.name, cut(text, vs_text_limit));
    }
    text.clear();
    if (shape.text(text) == visio::ok) {
        set_vs_name(unread.text, cut(text, vs_text_limit));
    }
}

// The order matters. Classification fills the lists that the record passes walk, and the later
// steps work on the finished records. Because the passes share the page's counter, moving one
// changes the numbers given: with the counter at 1, a uob and a state whose names carry no number
// get 2 and 3, and would swap if the state pass ran first.
void read_page(const Visio_Import_Map& map, visio::Shapes& shapes, Qx3_Vs_Diagram& page) {
    Vs_Page_Work work;
    classify_page_shapes(map, shapes, page, work);
    read_uob_records(shapes, page, work.uob_shapes);
    read_state_records(shapes, page, work.state_shapes);
    read_link_records(shapes, page, work.link_shapes);
    read_junction_records(shapes, page, work.junction_shapes);
    read_referent_records(shapes, page, work.referent_shapes, work.referent_kinds);
    (void)resolve_connector_ends(shapes, page, work);
    (void)set_junction_kinds(shapes, page, work);
    resolve_referent_targets(page);
    add_fan_junctions(page);
}

} // namespace

// Assigning a fresh object resets every member, so a list added later needs no line of its own
// here.
void Vs_Page_Work::clear() {
    *this = Vs_Page_Work{};
}

// The search is case-sensitive and finds the phrase anywhere in the text: "Junction Sync Or" gives
// the junction category with code 3. Text without a known phrase, including empty text, gives a
// default Vs_Kind.
Vs_Kind classify_kind_text(std::string_view kind_text) {
    for (const Kind_Word& word : kKindWords) {
        if (kind_text.find(word.word) != std::string_view::npos) {
            return {word.category, word.code};
        }
    }
    return {};
}

// Leaves kind_text untouched when no line matches, so callers pass in an empty string and read
// "still empty" as unmapped. The master only has to occur somewhere in the part before the
// separator, and the first such line wins, so the order of the map's lines counts.
void lookup_element_kind(const Visio_Import_Map& map, std::string_view master,
                         std::string& kind_text) {
    for (const std::string& line : map.pair_lines) {
        const std::size_t split = line.find(map_separator);
        // A line without the separator maps nothing and is passed over.
        if (split == std::string::npos) {
            continue;
        }
        if (std::string_view(line).substr(0, split).find(master) != std::string_view::npos) {
            kind_text = std::string(
                cut(std::string_view(line).substr(split + map_separator.size()), vs_kind_limit));
            return;
        }
    }
}

// Advances the counter and returns the new value, so a counter at 7 gives 8. A return of 0 means
// that no number could be given. At INT32_MAX the counter stays where it is, which avoids overflow
// and lets read_document_pages notice that the numbers ran out.
std::int32_t take_next_number(Qx3_Vs_Diagram& page) {
    if (page.next_number < 0 || page.next_number == INT32_MAX) {
        return 0;
    }
    return ++page.next_number;
}

// Uses the digits that start the name, but only if they lie above the counter, which keeps numbers
// from repeating. With the counter at 5, "12 Paint" gets 12 and moves the counter there; "3 Paint"
// or "Paint" gets 6.
std::int32_t number_for_shape_name(Qx3_Vs_Diagram& page, std::string_view shape_name) {
    std::int64_t value = 0;
    std::size_t digits = 0;
    while (digits < shape_name.size() && shape_name[digits] >= '0' && shape_name[digits] <= '9') {
        value = value * 10 + (shape_name[digits] - '0');
        ++digits;
        // Checked after each digit, so the 64-bit value stays far from overflow however long the
        // run of digits is. A number too large for the record is replaced by the next free one.
        if (value > INT32_MAX) {
            return take_next_number(page);
        }
    }
    if (digits > 0 && value > page.next_number) {
        page.next_number = static_cast<std::int32_t>(value);
        return page.next_number;
    }
    return take_next_number(page);
}

std::int32_t referent_target_kind(std::string_view text) {
    // Has to be tested before "Process", which is a prefix of it and would otherwise claim these
    // texts.
    if (text.starts_with("Process Flow")) {
        return 2;
    }
    if (text.starts_with("Process")) {
        return 1;
    }
    if (text.starts_with("Object")) {
        return 3;
    }
    if (text.starts_with("OSTN")) {
        return 4;
    }
    if (text.starts_with("Note")) {
        return 5;
    }
    return 0;
}

// Returns what follows the first slash, without leading blanks and tabs: "Object/ Car" gives
// "Car". Later slashes and trailing blanks stay in the name, and a text without a slash gives an
// empty one.
std::string referent_target_name(std::string_view text) {
    const std::size_t slash = text.find('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    std::size_t start = slash + 1;
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) {
        ++start;
    }
    return std::string(text.substr(start));
}

// Sorts the page's shapes into work, one list of shape indexes per category. The page's counts are
// zeroed first and set only after the whole loop, so an early return leaves them at 0.
void classify_page_shapes(const Visio_Import_Map& map, visio::Shapes& shapes, Qx3_Vs_Diagram& page,
                          Vs_Page_Work& work) {
    work.clear();
    page.unread_shapes.clear();
    page.shape_count = 0;
    page.uob_count = page.state_count = page.junction_count = 0;
    page.referent_count = page.link_count = 0;
    int count = 0;
    if (shapes.count(count) != visio::ok) {
        return;
    }
    // Shape indexes count from 1, and the lists store them in that form for later calls to
    // shapes.item.
    for (int index = 1; index <= count; ++index) {
        visio::Shape shape;
        if (shapes.item(index, shape) != visio::ok) {
            // Half a classification is dropped, so the record passes after it find empty lists and
            // read nothing.
            work.clear();
            return;
        }
        visio::Master master;
        std::string master_name;
        // A shape drawn without a master has no name to look up in the map, so it is noted as
        // unread.
        if (shape.master(master) != visio::ok) {
            note_unread_shape(shape, index, page);
            continue;
        }
        if (master.name(master_name) != visio::ok) {
            continue;
        }
        std::string kind_text;
        lookup_element_kind(map, cut(master_name, master_name_limit), kind_text);
        const Vs_Kind kind = classify_kind_text(kind_text);
        std::vector<int>* list = nullptr;
        switch (kind.category) {
        case Vs_Category::none:
            note_unread_shape(shape, index, page, cut(master_name, master_name_limit));
            continue;
        case Vs_Category::uob:
            list = &work.uob_shapes;
            break;
        case Vs_Category::state:
            list = &work.state_shapes;
            break;
        case Vs_Category::junction:
            list = &work.junction_shapes;
            // Grows in step with junction_shapes, so that entry i of both describes the same
            // junction. The referent case below keeps the same pairing, which
            // read_referent_records relies on.
            work.junction_kinds.push_back(kind.code);
            break;
        case Vs_Category::referent:
            list = &work.referent_shapes;
            work.referent_kinds.push_back(kind.code);
            break;
        case Vs_Category::link:
            list = &work.link_shapes;
            break;
        }
        // Recorded before the push, while the list's size is still the position this shape will
        // take: the third uob gets place 2. Since the record passes keep list order, that is also
        // the position of its record.
        work.places.emplace(index, Vs_Page_Work::Place{kind.category, list->size()});
        list->push_back(index);
    }
    page.shape_count = count;
    page.uob_count = static_cast<std::int32_t>(work.uob_shapes.size());
    page.state_count = static_cast<std::int32_t>(work.state_shapes.size());
    page.junction_count = static_cast<std::int32_t>(work.junction_shapes.size());
    page.referent_count = static_cast<std::int32_t>(work.referent_shapes.size());
    page.link_count = static_cast<std::int32_t>(work.link_shapes.size());
}

void read_uob_records(visio::Shapes& shapes, Qx3_Vs_Diagram& page, const std::vector<int>& list) {
    read_records(shapes, page, list, page.uobs);
    // Taken from the record list itself, so the count matches it even when the pass stopped early.
    page.uob_count = count_of(page.uobs);
    // The generator shows a decomposed use by its shadow; which page decomposes it is not drawn.
    for (std::size_t i = 0; i < list.size() && i < page.uobs.size(); ++i) {
        visio::Shape shape;
        visio::Cell shadow;
        double pattern = 0;
        // If the shape, the cell or its value cannot be had, has_decomposition just keeps its
        // default; the other uobs are still looked at.
        if (shapes.item(list[i], shape) == visio::ok &&
            shape.cells(kShadowCell, shadow) == visio::ok &&
            shadow.result(visio::units_inches, pattern) == visio::ok && pattern != 0) {
            page.uobs[i].has_decomposition = 1;
        }
    }
}

void read_state_records(visio::Shapes& shapes, Qx3_Vs_Diagram& page, const std::vector<int>& list) {
    read_records(shapes, page, list, page.states);
    page.state_count = count_of(page.states);
}

// Gives links only their text and number; read_page calls resolve_connector_ends once the other
// records are filled as well.
void read_link_records(visio::Shapes& shapes, Qx3_Vs_Diagram& page, const std::vector<int>& list) {
    read_records(shapes, page, list, page.links);
    page.link_count = count_of(page.links);
}

void read_junction_records(visio::Shapes& shapes, Qx3_Vs_Diagram& page,
                           const std::vector<int>& list) {
    read_records(shapes, page, list, page.junctions);
    page.junction_count = count_of(page.junctions);
}

// Has a loop of its own because a referent also needs its kind and target, both derived from the
// shape's text. The kinds list must run parallel to list; an entry missing there counts as kind 0.
void read_referent_records(visio::Shapes& shapes, Qx3_Vs_Diagram& page,
                           const std::vector<int>& list, const std::vector<std::int32_t>& kinds) {
    page.referents.assign(list.size(), Qx3_Vs_Referent{});
    page.referent_count = count_of(page.referents);
    std::string text;
    std::string name;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!shape_texts(shapes, list[i], text, name)) {
            return;
        }
        Qx3_Vs_Referent& record = page.referents[i];
        set_vs_name(record.text, text);
        record.number = number_for_shape_name(page, name);
        record.referent_kind = i < kinds.size() ? kinds[i] : 0;
        // Only the shared kind 0 is refined by the text. The two call kinds, 2 and 3, stay as the
        // map gave them.
        if (record.referent_kind == 0 && text.starts_with(kGotoWord)) {
            record.referent_kind = kGoto;
        }
        record.target_kind = referent_target_kind(text);
        // Object and Note targets take a number of their own straight after the referent's. With
        // the counter at 4, a shape whose name has no number and whose text is "Object/Car" gets
        // number 5 and target number 6.
        if (record.target_kind == 3 || record.target_kind == 5) {
            record.target_number = take_next_number(page);
        }
        set_vs_name(record.target_name, referent_target_name(text));
    }
}

// Fills doc page by page and stops at the first page that cannot be had, answering its status and
// naming the page in failure. The pages read before it stay in doc, and those after it keep
// default records.
int read_document_pages(visio::Pages& pages, const Visio_Import_Map& map, Qx3_Vs_Doc& doc,
                        std::string& failure) {
    int page_count = 0;
    int status = pages.count(page_count);
    if (status != visio::ok) {
        failure = "The pages of the drawing could not be counted.";
        return status;
    }
    // The record list is made in full before the loop. A negative count is raised to 0 first, as
    // it would turn into a huge size in the cast.
    doc.diagrams.assign(static_cast<std::size_t>(std::max(page_count, 0)), Qx3_Vs_Diagram{});
    doc.page_count = static_cast<std::int32_t>(doc.diagrams.size());
    for (int index = 1; index <= page_count; ++index) {
        Qx3_Vs_Diagram& record = doc.diagrams[static_cast<std::size_t>(index) - 1];
        visio::Page page;
        status = pages.item(index, page);
        if (status != visio::ok) {
            failure = page_failure(index, "the page");
            return status;
        }
        std::string name;
        (void)page.name(name);
        set_vs_name(record.page_name, cut(name, vs_text_limit));
        // Each page goes on from the counter of the one before, so numbers do not restart within a
        // document. Page 1 starts at 0 and takes number 1 for itself; if its shapes bring the
        // counter to 9, page 2 becomes number 10. This has to be set before take_next_number is
        // called.
        record.next_number =
            index == 1 ? 0 : doc.diagrams[static_cast<std::size_t>(index) - 2].next_number;
        record.page_number = take_next_number(record);
        visio::Shapes shapes;
        status = page.shapes(shapes);
        if (status != visio::ok) {
            failure = page_failure(index, "the shapes");
            return status;
        }
        read_page(map, shapes, record);
        // Reaching the limit counts as a failure even if the last shape still got its number,
        // because from here on take_next_number only returns 0.
        if (record.next_number == INT32_MAX) {
            failure = "Page " + std::to_string(index) +
                      " of the drawing: its shapes' numbers reach the largest number, so its "
                      "elements cannot all be numbered.";
            return visio::bad_drawing;
        }
    }
    // These wait until the loop is over, since a referent may name a process flow on a later page.
    match_process_flow_referents(doc);
    number_process_flow_referents(doc);
    return visio::ok;
}

// Opens the import file and reads it into a separate document, which replaces doc only at the end.
// If the file cannot be opened, its pages cannot be had or it cannot be numbered, doc keeps what
// it held before.
int read_visio_document(const UI3_Visio_Options& options, const Visio_Import_Map& map,
                        Qx3_Vs_Doc& doc, std::string& failure) {
    // Declared first and therefore destroyed last, so a started program is quit only after the
    // document and page objects below are gone.
    Visio_Session session;
    visio::Document document;
    int status = session.open(options.import_file, document, failure);
    if (status != visio::ok) {
        return status;
    }
    Qx3_Vs_Doc read;
    std::string name;
    (void)document.name(name);
    set_vs_name(read.document_name, cut(name, vs_text_limit));
    visio::Pages pages;
    status = document.pages(pages);
    if (status != visio::ok) {
        failure = "The pages of the drawing " + options.import_file + " could not be had.";
        return status;
    }
    status = read_document_pages(pages, map, read, failure);
    if (status != visio::ok) {
        // read_document_pages knows only page numbers, so the file's name is put in front here.
        failure = options.import_file + ": " + failure;
    }
    // A drawing that cannot be numbered is refused whole; a page that could not be had keeps
    // the pages before it.
    if (status != visio::bad_drawing) {
        doc = std::move(read);
    }
    return status;
}

// Collects the names of the import file's masters for which the map has no kind. A return of 0 can
// mean that none are unmapped or that the masters could not be had; status tells the two apart.
// The map's earlier result is cleared at the start, so a failure leaves no old names behind.
std::int32_t count_unmapped_masters(const UI3_Visio_Options& options, Visio_Import_Map& map,
                                    int& status, std::string& failure) {
    map.unmapped_count = 0;
    map.unmapped_names.clear();
    Visio_Session session;
    visio::Document document;
    status = session.open(options.import_file, document, failure);
    visio::Masters masters;
    int count = 0;
    // Each step runs only while status is ok, so the first failure is the one answered.
    if (status == visio::ok) {
        status = document.masters(masters);
    }
    if (status == visio::ok) {
        status = masters.count(count);
    }
    if (status != visio::ok) {
        return 0;
    }
    std::vector<std::string> names;
    for (int index = 1; index <= count; ++index) {
        visio::Master master;
        std::string name;
        if (masters.item(index, master) != visio::ok || master.name(name) != visio::ok) {
            // A master whose name cannot be read is left out, since there would be no name to show
            // for it.
            continue;
        }
        // Made anew for each master: lookup_element_kind does not clear it, so a kind found
        // earlier would make an unmapped master look mapped.
        std::string kind_text;
        lookup_element_kind(map, cut(name, master_name_limit), kind_text);
        if (kind_text.empty()) {
            names.emplace_back(cut(name, master_name_limit));
        }
    }
    map.unmapped_names = std::move(names);
    map.unmapped_count = static_cast<std::int32_t>(map.unmapped_names.size());
    return map.unmapped_count;
}

// Lists the stencil file's masters in their own order, cut to master_name_limit, and clears the
// earlier list first so that a failure leaves it empty.
int list_stencil_masters(const UI3_Visio_Options& options, Visio_Import_Map& map,
                         std::string& failure) {
    map.master_count = 0;
    map.stencil_masters.clear();
    Visio_Session session;
    visio::Document document;
    int status = session.open(options.stencil_file, document, failure);
    visio::Masters masters;
    int count = 0;
    if (status == visio::ok) {
        status = document.masters(masters);
    }
    if (status == visio::ok) {
        status = masters.count(count);
    }
    if (status != visio::ok) {
        return status;
    }
    std::vector<std::string> names;
    for (int index = 1; index <= count; ++index) {
        visio::Master master;
        std::string name;
        if (masters.item(index, master) == visio::ok) {
            (void)master.name(name);
        }
        // Added even when the master or its name could not be had, as an empty entry, so that
        // master number i stays at position i - 1 of the list. count_unmapped_masters skips such
        // masters instead, because its list needs no fixed positions.
        names.emplace_back(cut(name, master_name_limit));
    }
    map.stencil_masters = std::move(names);
    map.master_count = static_cast<std::int32_t>(map.stencil_masters.size());
    return visio::ok;
}
