#pragma once
// Where the two boxes go for a client area: side by side under the toolbar.

struct BoxLayout {
    int wordLeft;
    int wordWidth;
    int codeWidth;
    int height;  // of both boxes
};

// Rounded as every real-to-integer conversion of the program: the nearest integer, a half
// to the even neighbour. Values below zero are kept as computed.
BoxLayout LayoutFor(int clientWidth, int clientHeight);

// Lays the boxes out for the main window's current client area. The toolbar fits itself.
void LayOutBoxes();
