#pragma once

// How a step that reads or writes a file ended; the outcome is appended to the step's line.
enum class TStepOutcome { OK, Warnings, Errors };
