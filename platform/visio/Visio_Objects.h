#pragma once

#include "platform/visio/Visio_Data.h"
#include "platform/visio/Visio_Status.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// The drawing program's automation objects as the program drives them: one process-wide
// application holding open documents; documents of masters and pages; pages of shapes and
// connects; shapes with cells, geometry rows and characters. Each object is a small handle
// (copying it takes another reference, like an interface pointer); a default-made handle holds
// nothing and every member of it answers not_found. Members answer a Status and write their
// result only on ok. Collections count from 1. Documents are saved as and read from the XML
// drawing format whatever the file's extension. Texts are the program's Windows-1252 bytes.
namespace visio {

class Application;
class Cell;
class Characters;
class Connect;
class Connects;
class Document;
class Documents;
class Master;
class Masters;
class Page;
class Pages;
class Shape;
class Shapes;

class Application {
public:
    // Attaches to the running application; no_application when none runs.
    [[nodiscard]] static int get_running(Application& out);
    // Starts the application (attaches when one already runs).
    [[nodiscard]] static int create(Application& out);
    static bool is_running();

    [[nodiscard]] int version(std::string& out) const;
    [[nodiscard]] int documents(Documents& out) const;
    // Ends the application: every open document is dropped unsaved.
    [[nodiscard]] int quit();
    bool held() const { return held_; }

private:
    bool held_ = false;
};

class Documents {
public:
    [[nodiscard]] int count(int& out) const;
    // Opens a drawing or stencil file; an empty name makes a new drawing of one page.
    [[nodiscard]] int add(std::string_view file, Document& out);
    [[nodiscard]] int item(int index, Document& out) const;
    [[nodiscard]] int item(std::string_view full_path, Document& out) const;

private:
    friend class Application;
    bool held_ = false;
};

class Document {
public:
    [[nodiscard]] int name(std::string& out) const;
    [[nodiscard]] int full_name(std::string& out) const;
    // The document's 1-based position among the open documents.
    [[nodiscard]] int index(std::int16_t& out) const;
    [[nodiscard]] int masters(Masters& out) const;
    [[nodiscard]] int pages(Pages& out) const;
    [[nodiscard]] int save_as(std::string_view file);

private:
    friend class Documents;
    friend class Page;
    std::shared_ptr<Document_Data> data_;
};

class Pages {
public:
    [[nodiscard]] int count(int& out) const;
    [[nodiscard]] int item(int index, Page& out) const;
    [[nodiscard]] int add(Page& out);

private:
    friend class Document;
    std::shared_ptr<Document_Data> doc_;
};

class Page {
public:
    [[nodiscard]] int name(std::string& out) const;
    [[nodiscard]] int set_name(std::string_view text);
    [[nodiscard]] int page_sheet(Shape& out) const;
    [[nodiscard]] int shapes(Shapes& out) const;
    // A copy of the master at (x, y) inches; a master of another document is copied into this
    // page's document first (once per name).
    [[nodiscard]] int drop(const Master& master, double x, double y, Shape& out);
    [[nodiscard]] int draw_line(double x1, double y1, double x2, double y2, Shape& out);

private:
    friend class Pages;
    std::shared_ptr<Document_Data> doc_;
    std::shared_ptr<Page_Data> page_;
};

class Masters {
public:
    [[nodiscard]] int count(int& out) const;
    [[nodiscard]] int item(int index, Master& out) const;
    [[nodiscard]] int item(std::string_view name, Master& out) const;

private:
    friend class Document;
    std::shared_ptr<Document_Data> doc_;
};

class Master {
public:
    [[nodiscard]] int name(std::string& out) const;

private:
    friend class Masters;
    friend class Page;
    friend class Shape;
    std::shared_ptr<Document_Data> doc_;
    int id_ = -1;
};

class Shapes {
public:
    [[nodiscard]] int count(int& out) const;
    [[nodiscard]] int item(int index, Shape& out) const;
    [[nodiscard]] int item(std::string_view name, Shape& out) const;

private:
    friend class Page;
    std::shared_ptr<Document_Data> doc_;
    std::shared_ptr<Page_Data> page_;
};

class Shape {
public:
    [[nodiscard]] int master(Master& out) const;
    [[nodiscard]] int name(std::string& out) const;
    [[nodiscard]] int set_name(std::string_view text);
    [[nodiscard]] int text(std::string& out) const;
    [[nodiscard]] int set_text(std::string_view text);
    [[nodiscard]] int characters(Characters& out) const;
    [[nodiscard]] int connects(Connects& out) const;
    [[nodiscard]] int index16(std::int16_t& out) const;
    [[nodiscard]] int cells(std::string_view cell_name, Cell& out) const;
    [[nodiscard]] int cells_src(int section, int row, int column, Cell& out) const;
    [[nodiscard]] int row_count(int section, int& out) const;
    [[nodiscard]] int row_exists(int section, int row, int exists_flag, bool& out) const;
    [[nodiscard]] int add_rows(int section, int row, int tag, int count);
    // The shape's id on its page (0 for a page sheet).
    int id() const { return id_; }

private:
    friend class Page;
    friend class Shapes;
    friend class Cell;
    friend class Characters;
    friend class Connect;
    friend class Connects;
    Shape_Data* data() const;
    Sheet* sheet() const;
    std::shared_ptr<Document_Data> doc_;
    std::shared_ptr<Page_Data> page_;
    int id_ = -1; // 0: the page's own sheet
};

class Cell {
public:
    [[nodiscard]] int set_formula(std::string_view formula);
    [[nodiscard]] int formula(std::string& out) const;
    [[nodiscard]] int set_result(int units, double value);
    [[nodiscard]] int set_result_from_int(int units, int value);
    [[nodiscard]] int result(int units, double& out) const;
    // Glues this end cell (BeginX or EndX of a connector) to a point of the shape given as
    // fractions of its width and height: the shape gains a connection point there and the page
    // a connect; an earlier glue of this end is replaced. The end keeps its coordinates.
    [[nodiscard]] int glue_to_pos(const Shape& target, double x_fraction, double y_fraction);

private:
    friend class Shape;
    Cell_Data* data() const;
    Shape shape_;
    bool named_ = true;
    Cell_Id id_ = Cell_Id::width;
    int row_ = 0;
    int column_ = 0;
};

class Characters {
public:
    [[nodiscard]] int set_char_props(int index, int value);

private:
    friend class Shape;
    Shape shape_;
};

class Connects {
public:
    [[nodiscard]] int count(int& out) const;
    [[nodiscard]] int item(int index, Connect& out) const;

private:
    friend class Shape;
    Shape shape_;
};

class Connect {
public:
    [[nodiscard]] int to_sheet(Shape& out) const;
    // "BeginX" or "EndX": the connector end that is glued.
    [[nodiscard]] int from_cell(std::string& out) const;

private:
    friend class Connects;
    Shape from_;
    std::size_t index_ = 0;
};

} // namespace visio
