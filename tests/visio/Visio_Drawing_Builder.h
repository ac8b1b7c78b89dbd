#pragma once

#include "platform/visio/Visio_Objects.h"

#include <string>

// Builds a drawing through the automation stand-in from the project's stencil, as a user of
// the drawing program would: pages, shapes dropped from masters with their names and texts,
// connectors glued at their ends. The drawing program is started anew and quit by save.
class Visio_Drawing_Builder {
public:
    Visio_Drawing_Builder();
    ~Visio_Drawing_Builder();
    Visio_Drawing_Builder(const Visio_Drawing_Builder&) = delete;
    Visio_Drawing_Builder& operator=(const Visio_Drawing_Builder&) = delete;

    // The first call names the drawing's first page; later calls add a page.
    void page(const std::string& name);
    // A shape of the master; an empty name keeps the one the drop gave.
    visio::Shape drop(const char* master, const std::string& name, const std::string& text);
    // A connector glued at its begin to from and its end to to (each may be null: unglued).
    visio::Shape connect(const visio::Shape* from, const visio::Shape* to,
                         const std::string& name = {}, const char* master = "Connector");
    // Saves the drawing and quits the drawing program; false when the save failed.
    bool save(const std::string& path);

private:
    visio::Application application_;
    visio::Documents documents_;
    visio::Document document_;
    visio::Masters masters_;
    visio::Page page_;
    bool named_first_ = false;
    double x_ = 1;
};
