// The canvas's pixels per CSS pixel are the game's to choose (Module.quillmarch.drawingRatio),
// not the device's: SDL sizes the drawing buffer by this answer whenever the window resizes.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    var device = (typeof devicePixelRatio == 'number' && devicePixelRatio) || 1.0;
    var chosen = Module.quillmarch && Module.quillmarch.drawingRatio;
    return chosen > 0 ? chosen : device;
  },
});
