#pragma once

// (frame helper) placeholder: the table of the 28 editors.
