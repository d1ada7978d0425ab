#pragma once

// (frame helper) placeholder: the add-on object.
