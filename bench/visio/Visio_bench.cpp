// Generating and saving the Visio drawing of generated flows of 200, 1,000 and 5,000 elements
// (process uses in rows of fifty, each linked to the next, bent where a row wraps; a junction
// of every kind and a referent in turn after every tenth use), beside three references: the same
// bytes written to a file with one buffered write; the XML library's own floor, the same
// elements, attributes and texts read once from the drawing and replayed from memory through the
// same writer calls into a byte array; and that floor with the file the generation must also
// leave, its bytes put in place of the previous file as safely (written whole beside it, forced
// to the disk, renamed over it). Goals: within 1.5x of the floor that writes its file, and the
// time per element flat as the flow grows (connectors find their end shapes through the page's
// name index, not by walking the page).
#include "bench/visio/Vs_Bench_Flow.h"
#include "options/UI3_Visio_Options.h"
#include "platform/visio/Vdx_Reader.h"
#include "platform/visio/Vdx_Writer.h"
#include "platform/visio/Visio_Data.h"
#include "platform/visio/Visio_Objects.h"
#include "platform/visio/Visio_Status.h"
#include "tests/support/Scratch_Dir.h"
#include "visio/Qx3_Visio_Generator.h"
#include "visio/Qx3_Vs_Diagram.h"

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QIODevice>
#include <QSet>
#include <QString>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

using vs_bench::make_flow;
using vs_bench::scaled;

void end_visio() {
    visio::Application running;
    if (visio::Application::get_running(running) == visio::ok) {
        (void)running.quit();
    }
}

UI3_Visio_Options bench_options(const Scratch_Dir& scratch) {
    UI3_Visio_Options options;
    options.stencil_file = KX_STENCIL_FILE;
    options.stencil_document_index = -1;
    options.target_document_index = 0;
    options.export_file = scratch.file("flow.vsd");
    return options;
}

void count_per_element(benchmark::State& state, int elements) {
    state.counters["elements"] = elements;
    state.counters["per_element"] = benchmark::Counter(
        static_cast<double>(elements),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// The bytes of one generation of a flow of `elements`, saved in scratch.
std::string generated_bytes(int elements, const Scratch_Dir& scratch) {
    Qx3_Vs_Diagram drawing = make_flow(elements);
    UI3_Visio_Options options = bench_options(scratch);
    generate_visio_diagram(options, drawing, "", visio_export_call);
    end_visio();
    return read_file_bytes(options.export_file);
}

// One generation as the Export Visio command runs it: the drawing program started, the
// stencil opened, the page drawn and saved. One generation before the timing, as the references
// make theirs: a slow first iteration, in a process that has not yet grown its heap or read the
// stencil, would otherwise stand alone for the case whenever it takes the whole minimum time.
void generate_drawing(benchmark::State& state) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    const Qx3_Vs_Diagram filled = make_flow(elements);
    const Scratch_Dir scratch;
    UI3_Visio_Options options = bench_options(scratch);
    {
        Qx3_Vs_Diagram drawing = filled;
        generate_visio_diagram(options, drawing, "", visio_export_call);
    }
    for (auto _ : state) {
        state.PauseTiming();
        end_visio();
        options.stencil_document_index = -1;
        Qx3_Vs_Diagram drawing = filled;
        state.ResumeTiming();
        generate_visio_diagram(options, drawing, "", visio_export_call);
    }
    end_visio();
    count_per_element(state, elements);
    state.counters["bytes"] = static_cast<double>(read_file_bytes(options.export_file).size());
}

// The same bytes written with one buffered write.
void write_bytes(benchmark::State& state) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    const Scratch_Dir scratch;
    const std::string bytes = generated_bytes(elements, scratch);
    if (bytes.empty()) {
        state.SkipWithError("nothing generated");
        return;
    }
    const std::string copy = scratch.file("copy.vsd");
    for (auto _ : state) {
        std::ofstream out(copy, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        benchmark::DoNotOptimize(out.good());
    }
    count_per_element(state, elements);
}

// One step of an XML document as a reader sees it, with every string already made.
struct Xml_Step {
    enum Kind { start, text, end } kind = start;
    QString name;          // an element's name, or a text
    QString namespace_uri; // a default namespace declared on the element, or empty
    std::vector<std::pair<QString, QString>> attributes;
};

// The drawing's elements, attributes and texts in document order, read by the library's reader
// (whitespace between elements is left to the writer's indentation, as it was written; a text
// of only whitespace is kept). Equal strings share one copy, as the writer's own names and
// repeated values would, so that the replay reads no more memory than it must.
std::vector<Xml_Step> record_steps(const std::string& bytes) {
    std::vector<Xml_Step> steps;
    QSet<QString> strings;
    const auto kept = [&strings](QStringView text) { return *strings.insert(text.toString()); };
    QString pending_space; // whitespace after a start tag: the element's text if no child follows
    QXmlStreamReader reader(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            pending_space.clear();
            Xml_Step step;
            step.name = kept(reader.qualifiedName());
            for (const auto& declaration : reader.namespaceDeclarations()) {
                if (declaration.prefix().isEmpty()) {
                    step.namespace_uri = kept(declaration.namespaceUri());
                }
            }
            for (const auto& attribute : reader.attributes()) {
                step.attributes.emplace_back(kept(attribute.qualifiedName()),
                                             kept(attribute.value()));
            }
            steps.push_back(std::move(step));
            break;
        }
        case QXmlStreamReader::Characters:
            if (!reader.isWhitespace()) {
                steps.push_back({Xml_Step::text, kept(reader.text()), {}, {}});
            } else if (!steps.empty() && steps.back().kind == Xml_Step::start) {
                pending_space = reader.text().toString();
            }
            break;
        case QXmlStreamReader::EndElement:
            if (!pending_space.isEmpty()) {
                steps.push_back({Xml_Step::text, pending_space, {}, {}});
                pending_space.clear();
            }
            steps.push_back({Xml_Step::end, {}, {}, {}});
            break;
        default:
            break;
        }
    }
    return reader.hasError() ? std::vector<Xml_Step>{} : steps;
}

// The plainest memory target the writer can have: each piece it hands over is copied after the
// last into a string sized for the whole document up front (grown only if that was short). Most
// pieces are one byte (a bracket, an indentation step), stored without a call.
class Memory_Device final : public QIODevice {
public:
    Memory_Device(std::string& out, std::size_t expected_size) : out_(out) {
        out_.resize(expected_size);
    }
    bool isSequential() const override { return true; }
    void finish() { out_.resize(used_); }

protected:
    qint64 readData(char* /*data*/, qint64 /*max_size*/) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        const auto count = static_cast<std::size_t>(size);
        if (out_.size() - used_ < count) {
            out_.resize(2 * (used_ + count));
        }
        if (count == 1) {
            out_[used_] = *data;
        } else {
            std::memcpy(out_.data() + used_, data, count);
        }
        used_ += count;
        return size;
    }

private:
    std::string& out_;
    std::size_t used_ = 0;
};

void replay_into(QXmlStreamWriter& xml, const std::vector<Xml_Step>& steps) {
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    for (const Xml_Step& step : steps) {
        switch (step.kind) {
        case Xml_Step::start:
            xml.writeStartElement(step.name);
            if (!step.namespace_uri.isEmpty()) {
                xml.writeDefaultNamespace(step.namespace_uri);
            }
            for (const auto& [name, value] : step.attributes) {
                xml.writeAttribute(name, value);
            }
            break;
        case Xml_Step::text:
            xml.writeCharacters(step.name);
            break;
        case Xml_Step::end:
            xml.writeEndElement();
            break;
        }
    }
    xml.writeEndDocument();
}

// The steps through the same writer calls, indentation and target encoding as the drawing's.
std::string replay_steps(const std::vector<Xml_Step>& steps, std::size_t expected_size) {
    std::string out;
    Memory_Device device(out, expected_size);
    device.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    QXmlStreamWriter xml(&device);
    replay_into(xml, steps);
    device.finish();
    return out;
}

// The XML library's floor: the generated drawing's steps, recorded once, replayed from memory.
// The replay must give the drawing's bytes exactly, or it is not the same work.
void replay_xml(benchmark::State& state) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    const Scratch_Dir scratch;
    const std::string bytes = generated_bytes(elements, scratch);
    const std::vector<Xml_Step> steps = record_steps(bytes);
    const std::string replayed = replay_steps(steps, bytes.size());
    if (bytes.empty() || replayed != bytes) {
        state.SkipWithError("the replay does not give the drawing's bytes");
        return;
    }
    for (auto _ : state) {
        const std::string out = replay_steps(steps, bytes.size());
        benchmark::DoNotOptimize(out.data());
    }
    count_per_element(state, elements);
    state.counters["steps"] = static_cast<double>(steps.size());
}

// The plain safe replace of a file, as a program would write it without the generator's care for
// links and permissions: the bytes in one write to a new file beside the target, forced to the
// disk, the file closed and renamed over the target. False, with the new file gone, on a failure.
bool replace_file(const std::string& target, const std::string& bytes) {
    const std::string staged = target + ".new";
    const int fd = ::open(staged.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        return false;
    }
    const char* next = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, left);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            break;
        }
        next += written;
        left -= static_cast<std::size_t>(written);
    }
    bool done = left == 0 && ::fsync(fd) == 0;
    done = ::close(fd) == 0 && done;
    done = done && ::rename(staged.c_str(), target.c_str()) == 0;
    if (!done) {
        ::unlink(staged.c_str());
    }
    return done;
}

// The floor with the file the generation leaves: the replay into memory as replay_xml makes it,
// then put in place of the previous file (made before the timing, as the generation's own file
// is there from its first iteration on) by the plain safe replace. The file must come out as the
// drawing's bytes, or it is not the same work.
void replay_xml_file(benchmark::State& state) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    const Scratch_Dir scratch;
    const std::string bytes = generated_bytes(elements, scratch);
    const std::vector<Xml_Step> steps = record_steps(bytes);
    const std::string target = scratch.file("replay.vsd");
    if (bytes.empty() || !replace_file(target, replay_steps(steps, bytes.size())) ||
        read_file_bytes(target) != bytes) {
        state.SkipWithError("the replay does not leave the drawing's bytes in its file");
        return;
    }
    for (auto _ : state) {
        const std::string out = replay_steps(steps, bytes.size());
        if (!replace_file(target, out)) {
            state.SkipWithError("the file could not be replaced");
            break;
        }
    }
    count_per_element(state, elements);
    state.counters["steps"] = static_cast<double>(steps.size());
}

// The writer alone: the drawing's document, read back into memory once, written as bytes in
// memory, beside replay_xml (which makes the same bytes through the same library calls).
void write_document_bytes(benchmark::State& state) {
    const int elements = scaled(static_cast<int>(state.range(0)));
    const Scratch_Dir scratch;
    const std::string bytes = generated_bytes(elements, scratch);
    visio::Document_Data document;
    std::string reason;
    if (visio::read_drawing_bytes(bytes, "flow.vsd", document, reason) != visio::ok ||
        visio::drawing_file_bytes(document) != bytes) {
        state.SkipWithError(("the drawing does not come back as it was: " + reason).c_str());
        return;
    }
    for (auto _ : state) {
        const std::string out = visio::drawing_file_bytes(document);
        benchmark::DoNotOptimize(out.data());
    }
    count_per_element(state, elements);
}

BENCHMARK(generate_drawing)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(write_bytes)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(write_document_bytes)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(replay_xml)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(replay_xml_file)->Arg(200)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
