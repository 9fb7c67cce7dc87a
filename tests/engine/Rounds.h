#pragma once
// How many random rounds the generated-input tests run. The Windows builds run their
// tests under Wine, where every thread start costs many times what it does natively;
// they run a tenth, enough to show that their compilers build the same engine, while the
// native build runs them all.
constexpr int Rounds(int all) {
#ifdef _WIN32
    return all / 10 > 0 ? all / 10 : 1;
#else
    return all;
#endif
}
