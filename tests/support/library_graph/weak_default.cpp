// A library whose default form of a function is weak, as an inline function is emitted: the
// other fixture library defines the same function strongly, which would replace this one.
inline int fixtureAnswer() {
    return 0;
}

// Keeps the weak form emitted.
int (*fixtureAnswerAddress())() {
    return &fixtureAnswer;
}
