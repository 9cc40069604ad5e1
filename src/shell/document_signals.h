// The documents' changes as Qt signals: the workspace tells this object,
// and the main window's title, menus and toolbar connect to it.
#pragma once

#include <QObject>

#include "documents/document_observer.h"

namespace varnel {

class DocumentSignals : public QObject, public DocumentObserver {
  Q_OBJECT

 public:
  using QObject::QObject;

  void ExecutingChanged(Document& document) override;
  void ModifiedChanged(Document& document) override;
  void TitleChanged(Document& document) override;
  void WindowsChanged(Document& document) override;
  void RunningChanged(bool running) override;

 Q_SIGNALS:
  void executingChanged(varnel::Document* document);
  void modifiedChanged(varnel::Document* document);
  void titleChanged(varnel::Document* document);
  void windowsChanged(varnel::Document* document);
  void runningChanged(bool running);
};

}  // namespace varnel
