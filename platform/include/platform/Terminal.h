#pragma once
// Whether the command line talks to a person: a question needs a terminal to be answered on, and
// a progress line is drawn only where someone watches it.
namespace platform {

bool standardInputIsTerminal();
bool standardErrorIsTerminal();

} // namespace platform
