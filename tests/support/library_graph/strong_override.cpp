// A strong definition of the function the other fixture library holds in weak form.
int fixtureAnswer() {
    return 1;
}
