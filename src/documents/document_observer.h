// What the workbench follows of its documents, told as it changes rather
// than asked again and again: a document's executing flag, its modified
// flag, its title and its windows, and whether any program runs at all.
// The workbench turns these into Qt signals; varnel-run follows nothing,
// and every notice does nothing until it is overridden.
#pragma once

namespace varnel {

class Document;

class DocumentObserver {
 public:
  virtual ~DocumentObserver() = default;

  virtual void ExecutingChanged(Document& document) { (void)document; }
  virtual void ModifiedChanged(Document& document) { (void)document; }
  // The path changed, and with it the title the windows show.
  virtual void TitleChanged(Document& document) { (void)document; }
  // A window was attached to the document or taken from it. The window the
  // user works in may only now belong to a document.
  virtual void WindowsChanged(Document& document) { (void)document; }
  // True when the first run of any document starts, false when the last
  // one has ended: the toolbar's signal.
  virtual void RunningChanged(bool running) { (void)running; }
};

}  // namespace varnel
