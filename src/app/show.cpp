#include "app/show.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include "app/launcher.h"
#include "app/programs.h"
#include "pc/dos/dos.h"
#include "pc/gf1/gf1.h"
#include "pc/lpt_dac.h"
#include "pc/vga/vga.h"

namespace app {

namespace {
constexpr int kGusSource = 1;
constexpr int kLptSource = 2;

// The printed text on one line, each run of blanks and line breaks as one space.
std::string one_line(const std::string& text) {
    std::string line;
    for (char c : text) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n')
            line += c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    if (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// What a host's refusal means, as far as its words tell; empty for a text it never prints.
std::string meaning_of(Sound host, const std::string& said) {
    if (host == Sound::Lpt) {
        if (said == "f")
            return "its mixing kit could not open the module file, or the module's patterns and "
                   "samples do not fit in the PC's memory";
        // The letters of its checks on the command line the launcher hands it.
        if (said.size() == 1 && std::string_view("BcdeA").find(said[0]) != std::string_view::npos)
            return "it could not read its command line from the launcher, a fault of retrace "
                   "itself";
        return {};
    }
    if (said == "File or path not found!") return "the module file could not be opened";
    if (said == "Not enough memory!") return "the module's patterns do not fit in the PC's memory";
    if (said == "Internal Error. Restart the computer and try again.")
        return "it could not read its command line from the launcher, a fault of retrace itself";
    return {};
}

// Music ticks (70 a second, about one a frame) by which sample demand runs ahead of the point.
constexpr uint16_t kSampleLeadTicks = 3;
}  // namespace

bool report_host_failure(const Show& show) {
    if (!show.host_failure()) return false;
    Sound host = show.audio_source() == kGusSource ? Sound::Gus : Sound::Lpt;
    const std::string& said = *show.host_failure();
    std::string meaning = meaning_of(host, said);
    std::fprintf(stderr, "retrace: %s could not load the module: it said \"%s\"%s%s\n",
                 host_name(host), said.c_str(), meaning.empty() ? "" : ", meaning ",
                 meaning.c_str());
    return true;
}

Show::Demand wanted_from(std::optional<RunPoint> from) {
    return [range = PresentRange{from, std::nullopt}](const RunPoint& p) {
        return range.reached_start(p);
    };
}

std::filesystem::path default_drive_root() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "drive";
    return exe.parent_path() / "drive";
}

Show::Show(const ShowSettings& settings)
    : settings_(settings), machine_(std::make_unique<pc::Machine>()) {
    pc::Machine& m = *machine_;
    m.component<pc::vga::Vga>();
    m.component<pc::gf1::Gf1>().set_base_port(settings.gus_port);
    m.component<pc::LptDac>();
    auto& dos = m.component<pc::dos::Dos>();
    dos.set_drive_root(settings.drive_root);
    register_show_programs(dos);
    m.set_console_sink([this](const std::string& text) { console_text_ += text; });
    m.set_frame_sink([this](const pc::Frame& f) { on_frame(f); });
    m.set_frame_demand([this] { return pixels_wanted(); });
    m.set_audio_sink([this](const pc::AudioBlock& b) {
        if (audio_observer_) audio_observer_(b);
    });
    idle_clock_vector_ = m.vector(0x60);
}

int Show::audio_source() const {
    return settings_.sound == Sound::Gus ? kGusSource : kLptSource;
}

RunPoint Show::point_now() {
    pc::Machine& m = *machine_;
    pc::FarPtr clock = m.vector(0x60);
    if (clock != idle_clock_vector_ && m.is_handler(clock)) {
        // The clock handlers only read their counters, so calling them directly costs no time.
        pc::Regs r;
        m.call_far(clock, r);
        last_point_ = RunPoint{run_, r.ax};
    } else if (last_point_.run != run_) {
        last_point_ = RunPoint{run_, 0};
    }
    return last_point_;
}

bool Show::pixels_wanted() {
    return !pixel_demand_ || pixel_demand_(point_now());
}

void Show::set_sample_demand(Demand wanted) {
    sample_demand_ = std::move(wanted);
    update_sample_demand(point_now());
}

void Show::update_sample_demand(const RunPoint& point) {
    RunPoint ahead{point.run, uint16_t(std::min(point.tick + kSampleLeadTicks, 0xFFFF))};
    if (!sample_demand_) return;
    bool wanted = sample_demand_(point) || sample_demand_(ahead);
    machine_->set_wanted_sources(wanted ? 1u << audio_source() : 0);
}

void Show::on_frame(const pc::Frame& frame) {
    RunPoint point = point_now();
    update_sample_demand(point);
    if (frame_observer_) frame_observer_(frame, point);
}

// The hosts print only when they refuse a module, and then exit without running the child.
bool Show::host_refused() {
    if (console_text_.empty()) return false;
    host_failure_ = one_line(console_text_);
    machine_->flush_outputs();
    return true;
}

bool Show::run() {
    auto& dos = machine_->component<pc::dos::Dos>();
    const char* host = settings_.sound == Sound::Gus ? "GUSHOST.EXE" : "MIXHOST.EXE";
    try {
        run_ = Run::Main;
        dos.run_program(Launcher::kName, launcher_tail(host, settings_.gus_port, "SEQUENCE.EXE",
                                                       settings_.module_name));
        if (host_refused()) return false;
        run_ = Run::Credits;
        update_sample_demand(RunPoint{Run::Credits, 0});
        dos.run_program(Launcher::kName, launcher_tail(host, settings_.gus_port, "CREDITS.EXE",
                                                       settings_.module_name));
        if (host_refused()) return false;
    } catch (const pc::MachineStop&) {
        machine_->flush_outputs();
        return false;
    }
    machine_->flush_outputs();
    return true;
}

}  // namespace app
