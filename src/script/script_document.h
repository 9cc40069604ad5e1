// What the interpreter needs of the document its programs belong to: the
// execution status every step reports into, the views to bring up to date
// before a report, and the platform. The documents layer derives from it.
#pragma once

#include <cstdint>

#include "platform/platform.h"
#include "script/record_stack.h"
#include "script/value_cell.h"

namespace varnel {

enum class OwnerKind { Document, TextView, GraphicsView };

// Whoever a context belongs to: a document for a main context, a view for a
// view's context.
class ContextOwner {
 public:
  virtual ~ContextOwner() = default;
  virtual OwnerKind Kind() const = 0;
};

enum ReportMode : int {
  REPORT_NONE = 0,
  REPORT_COMPILE = 1,     // report with a source excerpt
  REPORT_EVALUATION = 2,  // report with program listings
};

// One failed evaluation level. The entry holds a reference on its program so
// that the listing can still be made after the failing code let go of it.
struct TraceEntry {
  Handle program = NOT_VALID_HANDLE;
  // Element position from 1; negative when the level ran in a context
  // without parent.
  std::int32_t position = 0;
};

class ScriptDocument : public ContextOwner {
 public:
  explicit ScriptDocument(Platform& platform) : platform_(platform) {}
  ~ScriptDocument() override;

  OwnerKind Kind() const override { return OwnerKind::Document; }
  Platform& GetPlatform() { return platform_; }

  // Brings every view of the document up to date; runs the message pump.
  virtual void FlushAllViews() { platform_.PumpMessages(); }

  // Sets the state to 0, emptying the trace if a state was set.
  void ClearErrorState() {
    if (state != 0) ClearErrorTrace();
    state = 0;
  }
  void PushErrorTrace(Handle program, std::int32_t position);
  bool PopErrorTrace(TraceEntry& out);  // the caller releases out.program
  void ClearErrorTrace();
  std::size_t ErrorTraceDepth() const { return errorTrace_.Count(); }

  int state = 0;
  int reportMode = REPORT_NONE;

 private:
  Platform& platform_;
  RecordStack<TraceEntry> errorTrace_;
};

}  // namespace varnel
