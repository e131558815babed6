#include "app/play/play_lead.h"

#include <algorithm>
#include <limits>

namespace app {

PlayLead::PlayLead(double device_buffer) : device_buffer_(device_buffer), lead_(normal()) {}

double PlayLead::limit() const {
    return refilling_ ? std::numeric_limits<double>::infinity() : lead_;
}

void PlayLead::begin_refill(double made, double now) {
    refilling_ = true;
    refill_began_ = now;
    made_at_refill_ = made;
}

bool PlayLead::refilled(double made, double heard, double now) {
    if (!refilling_) return false;
    double target = refill_target(made, now);
    if (made - heard < target) return false;
    lead_ = target;
    end_refill(heard);
    return true;
}

void PlayLead::end_refill(double heard) {
    refilling_ = false;
    started_ = true;
    heard_at_resume_ = heard;
}

bool PlayLead::about_to_run_dry(double waiting) const {
    return waiting < device_buffer_ + kLookSeconds;
}

void PlayLead::note_ahead(double ahead, double heard) {
    if (lead_ > normal() && ahead >= lead_ && heard >= heard_at_resume_ + kSettleSeconds)
        lead_ = normal();
}

// Enough that, at its next look, the queue still holds a whole take beyond the one the device
// may be taking, with a frame's work to spare.
double PlayLead::normal() const {
    return std::max(kNormalSeconds, 2 * (device_buffer_ + kLookSeconds));
}

// The machine's pace is what it made while the clock stood still, against real time. At the
// start a machine that keeps up needs only the normal lead; otherwise the lead lasts a
// stretch of sound at that pace, the sound draining by the part of each second the machine
// cannot make.
double PlayLead::refill_target(double made, double now) const {
    double spent = now - refill_began_;
    double made_since = made - made_at_refill_;
    bool keeps_up = spent <= 0 || made_since >= spent;
    if (keeps_up && !started_) return normal();
    double drain = keeps_up ? 0 : 1 - made_since / spent;
    double lead = std::clamp(kStretchSeconds * drain, kRefillSeconds, kMostSeconds);
    return std::max(lead, normal());
}

}  // namespace app
