#pragma once

namespace app {

// How far play's machine may run ahead of the speakers, and when the show's clock must stand
// still so that it can build a lead again. Every amount is in seconds: of the show for what
// was made and heard, real for `now`.
//
// The clock stands still at the start, until the machine has made a short lead, and whenever
// the sound is about to run dry: then it waits for a lead long enough that the next stretch of
// sound lasts a few seconds at the pace the machine showed while the clock stood still. Once
// the machine keeps its lead full for a while, the lead goes back to its normal size.
class PlayLead {
  public:
    // The lead of a machine that keeps up.
    static constexpr double kNormalSeconds = 0.1;
    // The least lead built after the sound was about to run dry.
    static constexpr double kRefillSeconds = 0.5;
    // A slow machine's lead is sized for a stretch of sound this long...
    static constexpr double kStretchSeconds = 3;
    // ...within what the frames held back may take in memory.
    static constexpr double kMostSeconds = 1.5;
    // Time between two looks at the queue, at worst: a display's refresh.
    static constexpr double kLookSeconds = 0.02;
    // How long the lead must stay full before it goes back to normal.
    static constexpr double kSettleSeconds = 1;

    // `device_buffer` is what the sound device takes at a time.
    explicit PlayLead(double device_buffer);

    // The clock stands still while the machine builds a lead.
    bool refilling() const { return refilling_; }
    // How far the machine may run ahead of what has been heard; no limit while refilling.
    double limit() const;

    void begin_refill(double made, double now);
    // Ends the refill when the lead suits the machine's pace; true when it ended.
    bool refilled(double made, double heard, double now);
    // Ends the refill at once: nothing more is coming.
    void end_refill(double heard);
    // With `waiting` left for the device to take, a take could find the queue short before
    // anyone looks again.
    bool about_to_run_dry(double waiting) const;
    // The machine is `ahead` of the speakers while the clock runs.
    void note_ahead(double ahead, double heard);

  private:
    double normal() const;
    double refill_target(double made, double now) const;

    double device_buffer_;
    bool started_ = false;
    bool refilling_ = true;
    double refill_began_ = 0;
    double made_at_refill_ = 0;
    double lead_ = 0;
    double heard_at_resume_ = 0;
};

}  // namespace app
