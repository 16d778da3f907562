// The translation unit that builds the static libraries' shared precompiled
// header; it holds no code of its own.
