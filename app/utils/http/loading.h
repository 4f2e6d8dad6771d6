// The loading indicator that calls may show for their length, over the
// overlay layer. The overlay counts shows and dismisses, so of two
// overlapping calls the indicator goes when the last one ends, and a late
// dismiss never closes a dialog.
#pragma once

class Loading {
 public:
  static void show();
  static void dismiss();
};
