#pragma once

class TPicture;

// The program's own picture of nodes that have no other, built into the program; the hosts give
// it to every graph they make.
const TPicture& ProgramDefaultNodePicture();
