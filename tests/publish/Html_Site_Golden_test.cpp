// The pages of one fixture project against pages reviewed once, byte for byte.
#include "tests/publish/Html_Site_Fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Generates the fixture's site once with the clock fixed, so that dates in the pages match the
// reviewed ones. The path that run returns lies in the fixture's scratch folder, so keep the
// object while pages are read.
struct Golden_Run {
    Html_Site_Project fixture;
    Recording_Status status;

    std::string run(int frames, int pool_list_style, const std::string& email = {}) {
        std::filesystem::create_directories(fixture.site);
        UI3_HTML_Options options = fixture.options(frames, pool_list_style);
        options.email = email;
        Qx3_HTML_Generator generator(*fixture.project, options, status, 0);
        generator.set_clock(&fixed_site_clock);
        generator.generate();
        EXPECT_EQ(generator.failed_file_count(), 0);
        return fixture.site;
    }
};

void expect_golden(const std::string& site, const std::string& page, const std::string& name) {
    const std::string expected = golden(name);
    // The assertion leaves only this helper, so a missing golden file fails the test but the
    // remaining pages are still compared.
    ASSERT_FALSE(expected.empty()) << "no golden file " << name;
    EXPECT_EQ(read_file_bytes(site + "/" + page), expected) << page << " against " << name;
}

TEST(Html_Site_Golden, three_frames_with_drop_downs_and_feedback_on_every_page) {
    Golden_Run r;
    const std::string site = r.run(2, 2, "help@example.com");
    const std::pair<const char*, const char*> pages[] = {
        {"index.htm", "index_3_frames.htm"}, {"Top.htm", "Top.htm"},
        {"Blank.htm", "Blank.htm"},          {"summary.htm", "summary.htm"},
        {"TOC.htm", "TOC_drop_down.htm"},    {"TOC_Hier.htm", "TOC_Hier_drop_down.htm"},
    };
    // Page and golden names differ where one page has several reviewed forms, such as index.htm
    // for two or three frames.
    for (const auto& [page, name] : pages) {
        expect_golden(site, page, name);
    }
    const std::pair<const char*, std::uint32_t> items[] = {
        {"fact", r.fixture.fact->id()},       {"note", r.fixture.note->id()},
        {"source", r.fixture.source->id()},   {"prop", r.fixture.property->id()},
        {"cons", r.fixture.constraint->id()}, {"unknown", r.fixture.unknown->id()},
    };
    // Page names carry the item's id while golden names do not, so the page for a fact with id 7
    // would be fact7.htm, compared with fact.htm.
    for (const auto& [prefix, id] : items) {
        expect_golden(site, prefix + std::to_string(id) + ".htm", std::string(prefix) + ".htm");
    }
}

TEST(Html_Site_Golden, two_frames_with_static_lists) {
    Golden_Run r;
    // No address is passed, so these pages are made with an empty email option.
    const std::string site = r.run(1, 1);
    expect_golden(site, "index.htm", "index_2_frames.htm");
    expect_golden(site, "TOC.htm", "TOC_static.htm");
    expect_golden(site, "TOC_Hier.htm", "TOC_Hier_static.htm");
}

} // namespace
