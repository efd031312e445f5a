#ifndef REFERENCELM_H
#define REFERENCELM_H

class ScurveFitter;

// The first, straightforward fit: every candidate of every call iterated anew,
// the curve and the Jacobian built through the fitter's general helpers, the
// inverse by recursive cofactors. Kept to measure the fitter against and to
// prove that its results are the same to the last bit.
double referenceLM(ScurveFitter &f, int mode, int start, double *fit, double *scratch);

#endif
