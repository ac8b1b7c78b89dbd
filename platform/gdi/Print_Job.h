#pragma once

#include "platform/gdi/Gdi_Types.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/Record_Dc.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QBuffer;
class QPdfWriter;
class Staged_File;

namespace gdi {

class Dc;

constexpr int DMORIENT_PORTRAIT = 1;
constexpr int DMORIENT_LANDSCAPE = 2;

// A print job on one printer: a document of pages drawn on one device context. Results follow
// the spooler calls the print code was written against: start_doc answers a job number above
// 0 or -1; start_page and end_page answer above 0, or 0 or less when the page failed or the
// job was stopped (the caller then sets its own aborted flag and stops).
class Print_Job {
public:
    Print_Job() = default;
    Print_Job(const Print_Job&) = delete;
    Print_Job& operator=(const Print_Job&) = delete;
    virtual ~Print_Job();

    [[nodiscard]] virtual int start_doc(std::string_view document_name) = 0;
    [[nodiscard]] virtual int start_page() = 0;
    [[nodiscard]] virtual int end_page() = 0;
    // Ends the document (an open page is ended first); nothing when none was started.
    virtual int end_doc() = 0;
    // The context of the job; valid from start_doc to end_doc.
    virtual Dc* dc() = 0;

    // The Stop button of the job's status box: the next page call fails.
    void abort() { aborted_ = true; }
    bool aborted() const { return aborted_; }

    // 1 portrait, 2 landscape; a change applies from the next page on.
    int orientation() const { return orientation_; }
    void set_orientation(int orientation);

    bool in_document() const { return in_document_; }
    bool page_open() const { return page_open_; }

protected:
    bool aborted_ = false;
    bool in_document_ = false;
    bool page_open_ = false;
    int orientation_ = DMORIENT_PORTRAIT;
};

// The program's printer: pages become a PDF file (US letter, `dpi` device pixels per inch). The
// document is made in memory and takes the file's name only when it ends with pages; a stopped
// or empty job leaves a file that was there before as it was.
class Pdf_Printer final : public Print_Job {
public:
    explicit Pdf_Printer(std::string path, int dpi = 600);
    ~Pdf_Printer() override;

    int start_doc(std::string_view document_name) override;
    int start_page() override;
    int end_page() override;
    int end_doc() override;
    Dc* dc() override;

private:
    class Pdf_Dc;
    std::string path_;
    int dpi_;
    std::string title_;
    std::unique_ptr<Staged_File> file_;
    std::unique_ptr<QBuffer> document_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<Pdf_Dc> dc_;
    int pages_ = 0;
};

// The test printer: every page is kept as the display list drawn on it. Its context has the
// fixed metrics of Record_Dc and reports a letter page at 600 dots per inch, turned with the
// orientation. Each page starts by recording the context's state, so it plays on its own.
class Recording_Printer final : public Print_Job {
public:
    Recording_Printer();

    int start_doc(std::string_view document_name) override;
    int start_page() override;
    int end_page() override;
    int end_doc() override;
    Dc* dc() override;

    const std::vector<Metafile>& pages() const { return pages_; }
    const std::string& document_name() const { return name_; }
    int documents_ended() const { return documents_ended_; }
    std::vector<int> page_orientations() const { return page_orientations_; }

    // Makes the next start_doc (fail_doc) or the n-th next start_page fail, as a spooler
    // might.
    void fail_doc() { fail_doc_ = true; }
    void fail_page_at(int n) { fail_page_at_ = n; }

private:
    Device_Caps caps_for_orientation() const;

    Record_Dc dc_;
    std::vector<Metafile> pages_;
    std::vector<int> page_orientations_;
    std::string name_;
    int documents_ended_ = 0;
    bool fail_doc_ = false;
    int fail_page_at_ = 0;
};

} // namespace gdi
