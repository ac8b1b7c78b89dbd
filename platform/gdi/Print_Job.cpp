/*
 * Turns a job's start and end calls into either a PDF file or a list of recorded pages. Both
 * printers steer by the flags in Print_Job: a page needs a started document, and once the job is
 * aborted no further page begins until the next start_doc clears the flag. The PDF printer paints
 * into a memory buffer and passes the bytes to a staged file in end_doc, while the recording
 * printer moves one display list per page out of its context in end_page.
 */
#include "platform/gdi/Print_Job.h"

#include "platform/codepage/Cp1252.h"
#include "platform/common/Staged_File.h"
#include "platform/gdi/Painter_Dc.h"

#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <string_view>

namespace gdi {
namespace {

constexpr int letter_width_hundredths = 850; // inches / 100
constexpr int letter_height_hundredths = 1100;
constexpr int recording_dpi = 600;

QPageLayout::Orientation page_orientation(int orientation) {
    return orientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape : QPageLayout::Portrait;
}

} // namespace

Print_Job::~Print_Job() = default;

// Values other than the two constants are ignored, so after landscape a call with 0 leaves
// landscape in force.
void Print_Job::set_orientation(int orientation) {
    if (orientation == DMORIENT_PORTRAIT || orientation == DMORIENT_LANDSCAPE) {
        orientation_ = orientation;
    }
}

// A painter context that the printer begins on its writer and keeps across pages.
class Pdf_Printer::Pdf_Dc final : public Painter_Dc {
public:
    bool start(QPdfWriter* writer) { return begin(writer); }
    void finish() { end(); }
};

Pdf_Printer::Pdf_Printer(std::string path, int dpi) : path_(std::move(path)), dpi_(dpi) {}

// A job dropped without end_doc is ended here, so pages already drawn are still written and
// committed unless it was aborted.
Pdf_Printer::~Pdf_Printer() {
    end_doc();
}

int Pdf_Printer::start_doc(std::string_view document_name) {
    if (in_document_) {
        return -1;
    }
    // The new file is made now, so a target that cannot be written fails the job at its start.
    file_ = Staged_File::create(path_);
    if (!file_) {
        return -1;
    }
    title_.assign(document_name);
    // Each object works on the one before it: the writer on the buffer, and later the painter on
    // the writer. end_doc takes them down in the reverse order.
    document_ = std::make_unique<QBuffer>();
    document_->open(QIODevice::WriteOnly);
    writer_ = std::make_unique<QPdfWriter>(document_.get());
    writer_->setResolution(dpi_);
    writer_->setTitle(cp1252::to_qstring(title_));
    writer_->setCreator(QStringLiteral("Kalvex"));
    writer_->setPageSize(QPageSize(QPageSize::Letter));
    writer_->setPageMargins(QMarginsF(0, 0, 0, 0));
    // The context exists from here on but paints nothing until the first start_page begins it on
    // the writer.
    dc_ = std::make_unique<Pdf_Dc>();
    in_document_ = true;
    aborted_ = false;
    pages_ = 0;
    return 1;
}

int Pdf_Printer::start_page() {
    if (!in_document_ || aborted_) {
        return -1;
    }
    if (page_open_) {
        return 1;
    }
    // Must come before the page begins, since a page takes the layout the writer has at that
    // moment.
    writer_->setPageOrientation(page_orientation(orientation_));
    // Beginning the painter opens the first page by itself; calling newPage for it too would leave
    // a blank sheet in front.
    const bool ok = pages_ == 0 ? dc_->start(writer_.get()) : writer_->newPage();
    if (!ok) {
        aborted_ = true;
        return -1;
    }
    page_open_ = true;
    ++pages_;
    return 1;
}

int Pdf_Printer::end_page() {
    if (!page_open_) {
        return -1;
    }
    page_open_ = false;
    return aborted_ ? -1 : 1;
}

int Pdf_Printer::end_doc() {
    if (!in_document_) {
        return 0;
    }
    page_open_ = false;
    // Ending the painter completes the PDF in the buffer, so the bytes may be read only after
    // this.
    dc_->finish();
    dc_.reset();
    writer_.reset();
    in_document_ = false;
    const QByteArray bytes = document_->data();
    document_.reset();
    const std::unique_ptr<Staged_File> file = std::move(file_);
    // A stopped or empty job puts no document in place.
    if (aborted_ || pages_ == 0 || bytes.isEmpty()) {
        return -1;
    }
    if (!file->write(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))) {
        file->discard();
        return -1;
    }
    return file->commit() == 0 ? 1 : -1;
}

Dc* Pdf_Printer::dc() {
    return dc_.get();
}

Recording_Printer::Recording_Printer() : dc_(caps_for_orientation()) {}

Device_Caps Recording_Printer::caps_for_orientation() const {
    Device_Caps caps;
    caps.dpi_x = recording_dpi;
    caps.dpi_y = recording_dpi;
    // 850 * 600 / 100 gives 5100 pixels across and 1100 * 600 / 100 gives 6600 down; landscape
    // swaps them.
    caps.width = letter_width_hundredths * recording_dpi / 100;
    caps.height = letter_height_hundredths * recording_dpi / 100;
    if (orientation_ == DMORIENT_LANDSCAPE) {
        std::swap(caps.width, caps.height);
    }
    return caps;
}

int Recording_Printer::start_doc(std::string_view document_name) {
    // The requested failure is used up by one call, even one refused because a document is already
    // open.
    if (in_document_ || fail_doc_) {
        fail_doc_ = false;
        return -1;
    }
    name_.assign(document_name);
    pages_.clear();
    page_orientations_.clear();
    aborted_ = false;
    in_document_ = true;
    return 1;
}

int Recording_Printer::start_page() {
    if (!in_document_ || aborted_) {
        return -1;
    }
    if (page_open_) {
        return 1;
    }
    // Counts down once per page really attempted: after fail_page_at(2) the first call lowers it
    // to 1 and goes on, the second reaches 0 and aborts the job.
    if (fail_page_at_ > 0 && --fail_page_at_ == 0) {
        aborted_ = true;
        return -1;
    }
    dc_.set_device_caps(caps_for_orientation());
    // Drops whatever was drawn between pages, so that the page's list begins with the recorded
    // state.
    dc_.take_metafile();
    dc_.record_state();
    page_open_ = true;
    return 1;
}

int Recording_Printer::end_page() {
    if (!page_open_) {
        return -1;
    }
    // An aborted page is still kept with its orientation, so the two lists stay the same length;
    // only the result tells of the stop.
    page_open_ = false;
    pages_.push_back(dc_.take_metafile());
    page_orientations_.push_back(orientation_);
    return aborted_ ? -1 : 1;
}

int Recording_Printer::end_doc() {
    if (!in_document_) {
        return 0;
    }
    if (page_open_) {
        (void)end_page();
    }
    in_document_ = false;
    ++documents_ended_;
    return aborted_ ? -1 : 1;
}

Dc* Recording_Printer::dc() {
    return in_document_ ? &dc_ : nullptr;
}

} // namespace gdi
