#pragma once

#include <QAction>
#include <QObject>
#include <initializer_list>
#include <utility>

#include "coord_finder/tool_host/tool_host.h"

namespace coord_finder {

// Runs each handler of `owner` through `host`'s RunCommand (guarded,
// counted as running) when its action is triggered, for as long as `owner`
// lives: the one way the window and its tools connect their menu commands.
template <typename Owner>
void ConnectCommands(
    ToolHost& host, Owner& owner,
    std::initializer_list<std::pair<QAction*, void (Owner::*)()>> commands) {
  for (const auto& [action, handler] : commands) {
    QObject::connect(action, &QAction::triggered, &owner,
                     [&host, &owner, handler = handler] {
                       host.RunCommand([&] { (owner.*handler)(); });
                     });
  }
}

}  // namespace coord_finder
