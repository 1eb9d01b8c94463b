#pragma once

#include <QString>

// Where the tests read their fixtures and leave the outputs of a failed check. The build writes
// both folders into one small generated file, so no other test file changes with the clone's place
// and every other test object is shared by clones through the compiler cache.
QString FixturesDir();
QString TestArtifactsDir();
