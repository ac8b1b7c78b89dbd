/*
 * Builds a test drawing step by step through the visio automation objects. The constructor takes
 * the stencil's masters and the first page of a new document; page, drop and connect then fill
 * that document, and save writes it and ends the session. A failed building step is recorded by
 * EXPECT_EQ without stopping the test. All shapes go to the page chosen last, at a running x
 * position.
 */
#include "tests/visio/Visio_Drawing_Builder.h"

#include "tests/visio/Visio_Test_Support.h"

#include <gtest/gtest.h>

Visio_Drawing_Builder::Visio_Drawing_Builder() {
    end_visio();
    EXPECT_EQ(visio::Application::create(application_), visio::ok);
    EXPECT_EQ(application_.documents(documents_), visio::ok);
    visio::Document stencil;
    EXPECT_EQ(documents_.add(KX_STENCIL_FILE, stencil), visio::ok);
    EXPECT_EQ(stencil.masters(masters_), visio::ok);
    EXPECT_EQ(documents_.add("", document_), visio::ok);
    visio::Pages pages;
    EXPECT_EQ(document_.pages(pages), visio::ok);
    EXPECT_EQ(pages.item(1, page_), visio::ok);
}

Visio_Drawing_Builder::~Visio_Drawing_Builder() {
    end_visio();
}

void Visio_Drawing_Builder::page(const std::string& name) {
    // The new document already has a page 1, so the first call only names it; adding one here
    // would leave an unnamed page in front.
    if (named_first_) {
        visio::Pages pages;
        EXPECT_EQ(document_.pages(pages), visio::ok);
        EXPECT_EQ(pages.add(page_), visio::ok);
    }
    named_first_ = true;
    EXPECT_EQ(page_.set_name(name), visio::ok);
    x_ = 1;
}

visio::Shape Visio_Drawing_Builder::drop(const char* master, const std::string& name,
                                         const std::string& text) {
    visio::Master found;
    visio::Shape shape;
    EXPECT_EQ(masters_.item(master, found), visio::ok) << master;
    EXPECT_EQ(page_.drop(found, x_, 4, shape), visio::ok) << master;
    // Shapes line up at x 1, 2.5, 4 and so on, all at y 4; page() starts again at 1. Connectors
    // come through here too and take a place.
    x_ += 1.5;
    if (!name.empty()) {
        EXPECT_EQ(shape.set_name(name), visio::ok);
    }
    EXPECT_EQ(shape.set_text(text), visio::ok);
    return shape;
}

visio::Shape Visio_Drawing_Builder::connect(const visio::Shape* from, const visio::Shape* to,
                                            const std::string& name, const char* master) {
    visio::Shape connector = drop(master, name, "");
    visio::Cell begin;
    visio::Cell end;
    EXPECT_EQ(connector.cells("BeginX", begin), visio::ok);
    EXPECT_EQ(connector.cells("EndX", end), visio::ok);
    if (from != nullptr) {
        // 0.5 and 0.5 are fractions of the shape's width and height, so the end is glued at its
        // middle.
        EXPECT_EQ(begin.glue_to_pos(*from, 0.5, 0.5), visio::ok);
    }
    if (to != nullptr) {
        EXPECT_EQ(end.glue_to_pos(*to, 0.5, 0.5), visio::ok);
    }
    return connector;
}

bool Visio_Drawing_Builder::save(const std::string& path) {
    const bool saved = document_.save_as(path) == visio::ok;
    end_visio();
    return saved;
}
