// PRINT ... ABORT: the functions that connect a program to its views and its
// document. Each acts only where it makes sense (the text functions in a
// text view's program, the drawing functions in a graphics view's, the
// driving of the views in the main program) and otherwise does nothing and
// returns as usual, so a program can call them without knowing where it
// runs.
#include "views/view_functions.h"

#include <optional>
#include <string>

#include "documents/document.h"
#include "library/handler_arguments.h"
#include "library/library.h"
#include "platform/platform.h"
#include "script/builtin_table.h"
#include "script/program_context.h"
#include "script/state_codes.h"
#include "script/value_text.h"
#include "views/graphics_view.h"
#include "views/text_view.h"
#include "views/view_font.h"

namespace varnel {

namespace {

// The view whose context this is, or null in a main context.
View* ViewOf(ProgramContext& context) {
  // A main context has no parent, a view's context has the main one. The cast also gives null when
  // the owner is something other than a view.
  if (context.Parent() == nullptr) return nullptr;
  return dynamic_cast<View*>(&context.Owner());
}

TextView* TextViewOf(ProgramContext& context) {
  if (context.Parent() == nullptr) return nullptr;
  // Null in a graphics view's context too, which lets callers try one kind of view and then the
  // other.
  return dynamic_cast<TextView*>(&context.Owner());
}

GraphicsView* GraphicsViewOf(ProgramContext& context) {
  if (context.Parent() == nullptr) return nullptr;
  return dynamic_cast<GraphicsView*>(&context.Owner());
}

// The document whose main context this is, or null in a view's context or in
// a run that has no document of files and windows.
Document* MainDocumentOf(ProgramContext& context) {
  if (context.Parent() != nullptr) return nullptr;
  return dynamic_cast<Document*>(&context.Owner());
}

// Output goes to a text view's buffer, or into a graphics view's picture at
// the current point.
Handle PrintFormatted(Argument& value, const char* format, ProgramContext& context) {
  // In a main program nothing is formatted, so a format that does not suit the value cannot fail
  // there; the value is merely passed on.
  if (View* view = ViewOf(context)) {
    const std::optional<std::string> text = FormatValue(value.Cell(), format, context);
    // FormatValue gave no text: the failure goes up as NO_CELL and nothing is printed.
    if (!text) return NO_CELL;
    if (auto* textView = dynamic_cast<TextView*>(view)) textView->AppendOutput(*text);
    if (auto* graphicsView = dynamic_cast<GraphicsView*>(view)) graphicsView->DrawTextHere(*text);
  }
  // The printed value is also the result, so a PRINT can stand inside a larger expression.
  return value.PassOn();
}

Handle Print(Handle* stack, int& top, ProgramContext& context) {
  Argument value(stack, top);
  return PrintFormatted(value, nullptr, context);
}

Handle PrintF(Handle* stack, int& top, ProgramContext& context) {
  // Arguments come off the stack last one first, so the declarations run backwards: value was
  // given after format. Changing their order would exchange the arguments.
  Argument value(stack, top);
  Argument format(stack, top);
  return PrintFormatted(value, format.Text(), context);
}

// Outside a text view's program the number means nothing.
Handle Pos(Handle* stack, int& top, ProgramContext& context) {
  // The argument has no meaning here but still has to be taken off the stack, or top would be
  // wrong for the caller. The other functions with an ignored argument do the same.
  Argument ignored(stack, top);
  const TextView* view = TextViewOf(context);
  return NewLong(view != nullptr ? view->OutputColumn() : 0);
}

Handle ChangeFont(Handle* stack, int& top, ProgramContext& context) {
  Argument style(stack, top);
  Argument size(stack, top);
  Argument face(stack, top);
  if (TextView* view = TextViewOf(context)) {
    // Two limits apply in turn. A request for 500 points becomes 320 here; at 96 pixels per inch
    // that would be 426 pixels, which FontHeight cuts to 320.
    view->SetViewFont(face.Text(), ClampFontPoints(size.Double()), style.Long());
  } else if (GraphicsView* graphics = GraphicsViewOf(context)) {
    // The graphics view gets the size as the program gave it, without the clamping above.
    graphics->SetGraphFont(face.Text(), size.Double(), style.Long());
  }
  // Stands for "no value to return". NO_CELL would not do, since it reports a failure, as in
  // PrintFormatted.
  return NOT_VALID_HANDLE;
}

Handle ClearView(Handle* stack, int& top, ProgramContext& context) {
  Argument ignored(stack, top);
  if (TextView* view = TextViewOf(context)) {
    // This also brings back the default font, so an earlier CHANGEFONT does not survive the
    // clearing.
    view->ClearOutput();
  } else if (GraphicsView* graphics = GraphicsViewOf(context)) {
    graphics->ClearDrawing();
  }
  return NOT_VALID_HANDLE;
}

Handle DisplayView(Handle* stack, int& top, ProgramContext& context) {
  Argument ignored(stack, top);
  // A view's program shows its own window only; the main program, which has none, shows them all.
  if (View* view = ViewOf(context)) {
    view->Flush();
  } else {
    context.Document().FlushAllViews();
  }
  return NOT_VALID_HANDLE;
}

Handle OnUpdate(Handle* stack, int& top, ProgramContext& context) {
  Argument block(stack, top);
  // The block is not run now. It outlasts this call because SetOnUpdate takes a reference of its
  // own.
  if (View* view = ViewOf(context)) view->SetOnUpdate(block.Cell());
  return NOT_VALID_HANDLE;
}

Handle GetConfig(Handle* stack, int& top, ProgramContext& context) {
  Argument ignored(stack, top);
  // The same call reads a different text by place: the setup text in a view, the main input in the
  // main program.
  if (const View* view = ViewOf(context)) return NewString(view->configText);
  if (const Document* document = MainDocumentOf(context)) return NewString(document->mainInput);
  // A run without such a document still gets a string, so the program can go on using the result
  // as text.
  return NewString("");
}

Handle SetConfig(Handle* stack, int& top, ProgramContext& context) {
  Argument text(stack, top);
  if (View* view = ViewOf(context)) {
    view->configText = text.Text();
    // configText is a plain member that signals no change, so the document is marked as modified
    // here.
    view->GetDocument().SetModified(true);
  } else if (Document* document = MainDocumentOf(context)) {
    document->SetMainInput(text.Text());
  }
  return NOT_VALID_HANDLE;
}

Handle ExecViewTemplates(Handle* stack, int& top, ProgramContext& context) {
  Argument ignored(stack, top);
  // Null in a view's context, so a view's program cannot start the view programs, itself among
  // them, from within its own run.
  if (Document* document = MainDocumentOf(context)) document->ExecuteViewPrograms();
  return NOT_VALID_HANDLE;
}

Handle UpdateViews(Handle* stack, int& top, ProgramContext& context) {
  Argument ignored(stack, top);
  if (Document* document = MainDocumentOf(context)) document->RunOnUpdatePrograms();
  return NOT_VALID_HANDLE;
}

Handle ForAllViews(Handle* stack, int& top, ProgramContext& context) {
  Argument name(stack, top);
  // The name is handed on as text, because it is looked up in the context of the view concerned
  // and not in this one; see CallViewFunction.
  if (Document* document = MainDocumentOf(context)) document->CallInAllViews(name.Text());
  return NOT_VALID_HANDLE;
}

// ---- drawing, in a graphics view's program only

Handle MoveTo(Handle* stack, int& top, ProgramContext& context) {
  // For MOVETO(3, 5) the 5 lies on top of the stack, so y is taken first.
  Argument y(stack, top);
  Argument x(stack, top);
  if (GraphicsView* view = GraphicsViewOf(context)) view->MoveToWorld(x.Double(), y.Double());
  return NOT_VALID_HANDLE;
}

Handle LineTo(Handle* stack, int& top, ProgramContext& context) {
  Argument y(stack, top);
  Argument x(stack, top);
  if (GraphicsView* view = GraphicsViewOf(context)) view->LineToWorld(x.Double(), y.Double());
  return NOT_VALID_HANDLE;
}

Handle RMoveTo(Handle* stack, int& top, ProgramContext& context) {
  Argument dy(stack, top);
  Argument dx(stack, top);
  if (GraphicsView* view = GraphicsViewOf(context)) {
    // Offsets count in world units from the current point: at (10, 20), RMOVETO(3, -5) moves to
    // (13, 15).
    view->MoveToWorld(view->WorldPos().x + dx.Double(), view->WorldPos().y + dy.Double());
  }
  return NOT_VALID_HANDLE;
}

Handle RLineTo(Handle* stack, int& top, ProgramContext& context) {
  Argument dy(stack, top);
  Argument dx(stack, top);
  if (GraphicsView* view = GraphicsViewOf(context)) {
    // Both sums are formed before LineToWorld runs, so a current point that moves during the call
    // cannot affect the second coordinate.
    view->LineToWorld(view->WorldPos().x + dx.Double(), view->WorldPos().y + dy.Double());
  }
  return NOT_VALID_HANDLE;
}

Handle FgrColor(Handle* stack, int& top, ProgramContext& context) {
  Argument blue(stack, top);
  Argument green(stack, top);
  Argument red(stack, top);
  if (GraphicsView* view = GraphicsViewOf(context)) {
    // Taken as blue, green, red, and put back into the usual order for the call.
    view->SetPenColor(red.Long(), green.Long(), blue.Long());
  }
  return NOT_VALID_HANDLE;
}

Handle BgrColor(Handle* stack, int& top, ProgramContext& context) {
  Argument blue(stack, top);
  Argument green(stack, top);
  Argument red(stack, top);
  if (GraphicsView* view = GraphicsViewOf(context)) {
    view->SetBackgroundColor(red.Long(), green.Long(), blue.Long());
  }
  return NOT_VALID_HANDLE;
}

Handle PenSize(Handle* stack, int& top, ProgramContext& context) {
  Argument width(stack, top);
  // Read as a double, so that fractional pen widths reach the view.
  if (GraphicsView* view = GraphicsViewOf(context)) view->SetPenWidth(width.Double());
  return NOT_VALID_HANDLE;
}

Handle WindowExt(Handle* stack, int& top, ProgramContext& context) {
  Argument y2(stack, top);
  Argument x2(stack, top);
  Argument y1(stack, top);
  Argument x1(stack, top);
  if (GraphicsView* view = GraphicsViewOf(context)) {
    // The corners are passed on unsorted, since their order carries meaning: in MapToRecordArea a
    // world window with y1 = 10 and y2 = 0 puts 10 at the top, which makes y grow upward.
    view->SetWindowExtent(x1.Double(), y1.Double(), x2.Double(), y2.Double());
  }
  return NOT_VALID_HANDLE;
}

Handle ClipWindow(Handle* stack, int& top, ProgramContext& context) {
  Argument y2(stack, top);
  Argument x2(stack, top);
  Argument y1(stack, top);
  Argument x1(stack, top);
  if (GraphicsView* view = GraphicsViewOf(context)) {
    // Whole numbers here, where the world window takes doubles. A record area made from the
    // corners (10, 20) and (310, 220) is 300 wide and 200 high.
    view->SetClipWindow(x1.Long(), y1.Long(), x2.Long(), y2.Long());
  }
  return NOT_VALID_HANDLE;
}

// Outside a graphics view's program the number means nothing.
Handle GetWinSize(Handle* stack, int& top, ProgramContext& context) {
  Argument index(stack, top);
  const GraphicsView* view = GraphicsViewOf(context);
  // A number comes back in either case, so an expression using it can still be evaluated.
  return NewDouble(view != nullptr ? view->GetWindowSize(index.Long()) : 0.0);
}

Handle UpdFrequency(Handle* stack, int& top, ProgramContext& context) {
  Argument n(stack, top);
  if (GraphicsView* view = GraphicsViewOf(context)) view->SetUpdateFrequency(n.Long());
  return NOT_VALID_HANDLE;
}

// ---- messages

// Every view shows what it has before the box appears; the program waits
// until the box is closed.
void FlushAllViewsAndTell(ProgramContext& context, const char* text) {
  // Taken from the context rather than through MainDocumentOf, so that messages work from a view's
  // program as well as from the main program.
  ScriptDocument& document = context.Document();
  document.FlushAllViews();
  document.GetPlatform().ShowMessage(text, MessageButtons::Ok, MessageIcon::None,
                                     HELP_SEND_MESSAGE);
}

Handle SendMsg(Handle* stack, int& top, ProgramContext& context) {
  // Stays in scope until the box is closed, as the characters shown belong to this argument.
  Argument text(stack, top);
  FlushAllViewsAndTell(context, text.Text());
  return NOT_VALID_HANDLE;
}

// The box is the last thing the user sees: a stopped program gets no report.
Handle Abort(Handle* stack, int& top, ProgramContext& context) {
  Argument text(stack, top);
  FlushAllViewsAndTell(context, text.Text());
  // NO_CELL by itself reads as a failure; the state tells that the program ended by its own wish.
  // It is set after the box, so the document keeps its former state while the message is shown.
  context.Document().state = STATE_PROGRAM_ABORT;
  return NO_CELL;
}

}  // namespace

void RegisterViewFunctions() {
  // A static local is initialised once, even with several threads calling, so further calls bind
  // nothing again.
  static const bool registered = [] {
    // Runs before the bindings below, so that these are made on top of whatever the library
    // registers.
    RegisterLibrary();
    BindBuiltin(BUILTIN_PRINT, &Print);
    BindBuiltin(BUILTIN_PRINTF, &PrintF);
    BindBuiltin(BUILTIN_POS, &Pos);
    BindBuiltin(BUILTIN_CHANGEFONT, &ChangeFont);
    BindBuiltin(BUILTIN_CLEARVIEW, &ClearView);
    BindBuiltin(BUILTIN_DISPLAYVIEW, &DisplayView);
    BindBuiltin(BUILTIN_ONUPDATE, &OnUpdate);
    BindBuiltin(BUILTIN_GETCONFIG, &GetConfig);
    BindBuiltin(BUILTIN_SETCONFIG, &SetConfig);
    BindBuiltin(BUILTIN_EXECVIEWTEMPLATES, &ExecViewTemplates);
    BindBuiltin(BUILTIN_UPDATEVIEWS, &UpdateViews);
    BindBuiltin(BUILTIN_FORALLVIEWS, &ForAllViews);
    BindBuiltin(BUILTIN_MOVETO, &MoveTo);
    BindBuiltin(BUILTIN_LINETO, &LineTo);
    BindBuiltin(BUILTIN_RMOVETO, &RMoveTo);
    BindBuiltin(BUILTIN_RLINETO, &RLineTo);
    BindBuiltin(BUILTIN_FGRCOLOR, &FgrColor);
    BindBuiltin(BUILTIN_BGRCOLOR, &BgrColor);
    BindBuiltin(BUILTIN_PENSIZE, &PenSize);
    BindBuiltin(BUILTIN_WINDOWEXT, &WindowExt);
    BindBuiltin(BUILTIN_CLIPWINDOW, &ClipWindow);
    BindBuiltin(BUILTIN_GETWINSIZE, &GetWinSize);
    BindBuiltin(BUILTIN_UPDFREQUENCY, &UpdFrequency);
    BindBuiltin(BUILTIN_SENDMSG, &SendMsg);
    BindBuiltin(BUILTIN_ABORT, &Abort);
    // The value matters only as something for the static to hold.
    return true;
  }();
  (void)registered;
}

}  // namespace varnel
