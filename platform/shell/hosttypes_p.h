// The registration database's file types, registered with the host desktop as well.
// Private to the shell module: its own sources and tests include this; nothing else does.
#pragma once

namespace shell {

// Brings the host's registration in step with REG.DAT: for every extension whose file type has
// an open command, a shared-mime-info type (its globs, and the signature where the format has a
// known one) and a desktop entry that runs the shell opener on the file, under $XDG_DATA_HOME;
// types no longer in REG.DAT are removed. The MIME and desktop databases are refreshed when
// something changed. Called after every change to the database.
void syncHostTypes();

}  // namespace shell
