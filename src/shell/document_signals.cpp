/*
 * Passes each observer call on as a Qt signal, handing documents over by address; slots connected
 * directly have run by the time the observer call returns.
 */
#include "shell/document_signals.h"

namespace varnel {

void DocumentSignals::ExecutingChanged(Document& document) { Q_EMIT executingChanged(&document); }

void DocumentSignals::ModifiedChanged(Document& document) { Q_EMIT modifiedChanged(&document); }

void DocumentSignals::TitleChanged(Document& document) { Q_EMIT titleChanged(&document); }

void DocumentSignals::WindowsChanged(Document& document) { Q_EMIT windowsChanged(&document); }

void DocumentSignals::RunningChanged(bool running) { Q_EMIT runningChanged(running); }

}  // namespace varnel
