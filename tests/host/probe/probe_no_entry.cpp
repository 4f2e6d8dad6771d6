// A library that lacks the application's entry.
extern "C" int hcwt_something_else() { return 0; }
