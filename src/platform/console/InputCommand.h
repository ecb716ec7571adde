#pragma once

#include <span>
#include <string>

#include "platform/console/Console.h"

namespace platform {

class ConsoleInputSource;

// The console's `input` command: feeds the console's input source and tells what it holds.
//   input axis NAME VALUE            held until changed
//   input button NAME down|up|tap    tap: down in the next frame, up in the one after
//   input pointer X Y                the pointer to that screen point, pixels from the top left
//   input clear                      every button up, every axis 0
//   input                            held buttons, then non-zero axes as NAME=VALUE, each sorted; or `none`
class InputCommand {
  public:
    static Console::Answer run(ConsoleInputSource& source, std::span<const std::string> words);
};

}  // namespace platform
