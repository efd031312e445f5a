#ifndef SPAREPROCESSORS_H
#define SPAREPROCESSORS_H

// Whether this PC has processors to spare: at most half of them have work.
// The program and its simulator wait awake for each other only then; on a
// busy PC a thread that spins takes a processor another one needs.
namespace SpareProcessors {

bool available();

// Test hook: forces the answer (1 = spare, 0 = none); -1 reads the load again.
void setForTest(int spare);

} // namespace SpareProcessors

#endif
