// The arc solutions as the user meets them: the lengths asked for, the refusals, the working of
// the central-angle search and the results, all written top-down on a cleared screen. Each one
// either sets arcAborted or leaves the solved arc in the program's ArcSolution.
#pragma once

namespace veldorin {

struct Program;

// Arc menu choice 1: chord and radius known.
void solveFromChordAndRadius(Program& program);
// Arc menu choices "2" (arc and radius known) and "3" (arc and chord known, by search).
void solveFromArcLength(Program& program, char choice);

// The steps of those two, each described where it is defined.
bool checkArcEntry(Program& program, double& field);
void solveFromArcAndRadius(Program& program, double radius, double arcLength);
void searchCentralAngle(Program& program);
double refineCentralAngle(Program& program, double angle, int stepsPerDegree, int decimals,
                          double backStep);

}  // namespace veldorin
