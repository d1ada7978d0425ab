#pragma once

// (frame helper) placeholder: the add-on's two fader pictures.
