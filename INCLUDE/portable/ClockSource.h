#ifndef ROSBA_PORTABLE_CLOCKSOURCE_H
#define ROSBA_PORTABLE_CLOCKSOURCE_H

namespace platform {

// The seam of a clock of the library, through which tests set the time
// (tests/support: FixedCalendarClock, SteppedProcessClock): while a source is
// in use, the clock takes its readings from it instead of from the system.
// Each clock reads a type of its own (CalendarTime, ProcessTicks), and so has a
// source type of its own.
template <typename Reading>
class ClockSource {
 public:
  virtual Reading Read() = 0;

 protected:
  ~ClockSource() = default;
};

// The source that a clock's unit reads: none at first, for the system's clock.
template <typename Reading>
class ClockSeam {
 public:
  // The reading of the source in use, or `systemClock()` when there is none.
  template <typename SystemClock>
  Reading Read(SystemClock systemClock) const {
    return source_ != nullptr ? source_->Read() : systemClock();
  }

  // From now on the clock reads `source`, or the system's clock for nullptr.
  // Gives back the source that was in use, so that the caller can put it back.
  ClockSource<Reading>* Use(ClockSource<Reading>* source) {
    ClockSource<Reading>* const replaced = source_;
    source_ = source;
    return replaced;
  }

 private:
  ClockSource<Reading>* source_ = nullptr;
};

}  // namespace platform

#endif
