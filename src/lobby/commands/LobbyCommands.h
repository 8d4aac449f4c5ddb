#pragma once

namespace naval {

// Installs the lobby layer into the app framework: its shared classes (the
// role and room models and every lobby signal, one instance for all
// contexts) and its command bindings in the root, harbour and battle
// contexts. Call once at start-up, before the first context is built.
void InstallLobbyCommands();

}  // namespace naval
