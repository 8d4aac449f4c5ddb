/* The code a profile-guided build found hot, gathered from the compiler's hot sections into one run
   between two marks, for the client to read back into the caches when it wakes for a frame.
   Everything else keeps the default script's place. */
SECTIONS
{
  .text.hot : ALIGN(64)
  {
    naval_hot_text_begin = .;
    *(.text.hot .text.hot.*)
    naval_hot_text_end = .;
  }
}
INSERT BEFORE .text;
