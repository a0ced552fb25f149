#pragma once
// The one decision every puzzle kind shares: lower scores are better, and a
// score at most the ideal (a tie included) perfects; above it only completes.
namespace qt {

constexpr bool puzzleScorePerfects(int currentScore, int idealScore) { return currentScore <= idealScore; }

}  // namespace qt
