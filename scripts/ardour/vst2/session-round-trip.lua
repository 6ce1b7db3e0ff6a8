-- Ardour loads the VST 2.4 plug-in on a stereo track at 48 kHz, runs pink
-- noise through it, takes new parameter values, saves, closes, reloads and
-- finds the values and the plug-in's state (its program chunk) as they were.

dofile(os.getenv("QOR_ARDOUR_LIB"))

local PLUGIN = "Qor Kestrin"
local MAKER = "Brelvik"
local SESSION = "vst2roundtrip"
local TRACK = "Kestrin"

-- New values for the user parameters, each different from the factory
-- default and on a step of its parameter.
local SETTINGS = {
    { label = "IN", value = 0.0 },
    { label = "Channel", value = 0.75 },
    { label = "Peak", value = 1.0 },
    { label = "RMS", value = 0.0 },
    { label = "0dB Ref", value = 0.25 },
    { label = "Range", value = 1.0 },
    -- Ardour shows the label of the parameter properties, cut to 7 characters.
    { label = "PeakHol", value = 0.5 },
}
-- The product chunk: version, the code "Qokn" as a little-endian integer,
-- the preset block, then a block of doubles with a marker, IN and Channel.
local PRODUCT_CHUNK_SIZE = 1737
local PRODUCT_CODE_BYTES = "nkoQ"
local STATE_BLOCK_OFFSET = 1225
local STATE_BLOCK_MARKER = 14197713.0203174

local function saved_chunk(session_file, unique_id)
    local xml = Qor.processor_xml(session_file, unique_id)
    if not Qor.check(xml ~= nil, "the session file holds the plug-in's processor entry") then
        return nil
    end
    local encoded = xml:match("<chunk[^>]*>%s*(.-)%s*</chunk>")
    if not Qor.check(encoded ~= nil and #encoded > 0, "the processor entry holds the plug-in's chunk") then
        return nil
    end
    return Qor.base64_decode(encoded)
end

local function check_chunk(chunk)
    if not Qor.check(chunk ~= nil and #chunk == PRODUCT_CHUNK_SIZE and chunk:sub(5, 8) == PRODUCT_CODE_BYTES,
            "the chunk is a product chunk of " .. PRODUCT_CHUNK_SIZE .. " bytes") then
        return
    end
    local marker, input, channel = string.unpack("<d<d<d", chunk, STATE_BLOCK_OFFSET + 1)
    Qor.check(marker == STATE_BLOCK_MARKER, "the product chunk ends with its state block")
    Qor.check(Qor.near(input, SETTINGS[1].value), string.format("the chunk holds IN = %g", input))
    Qor.check(Qor.near(channel, SETTINGS[2].value), string.format("the chunk holds Channel = %g", channel))
end

local function check_parameters(insert, plugin, when)
    for _, s in ipairs(SETTINGS) do
        local index = Qor.parameter_index(plugin, s.label)
        local value = index and ARDOUR.LuaAPI.get_plugin_insert_param(insert, index, false)
        Qor.check(Qor.near(value, s.value, 1e-5),
            string.format("%s: %s is %g (%s)", when, s.label, s.value, tostring(value)))
    end
end

local function first_run(ids)
    local session, dir = Qor.create_session(SESSION)
    local track = Qor.add_stereo_track(session, TRACK)
    local processor = Qor.add_plugin(session, track, PLUGIN, ARDOUR.PluginType.LXVST)
    local insert = processor:to_insert()
    local plugin = insert:plugin(0)
    ids.id = plugin:unique_id()
    Qor.check(plugin:name() == PLUGIN, "Ardour loaded \"" .. plugin:name() .. "\"")
    Qor.check(plugin:maker() == MAKER, "made by \"" .. plugin:maker() .. "\"")
    Qor.check(insert:natural_input_streams():n_audio() == 2
        and insert:natural_output_streams():n_audio() == 2, "two audio inputs and two outputs")

    Qor.run_for(1)
    Qor.check(Qor.insert_stats(insert) ~= nil, "the plug-in processed audio cycles")
    for channel = 0, 1 do
        local level = track:peak_meter():meter_level(channel, ARDOUR.MeterType.MeterPeak)
        Qor.check(level > -40, string.format("channel %d passes the signal (peak %.1f dBFS)", channel + 1, level))
    end

    for _, s in ipairs(SETTINGS) do
        local index = Qor.parameter_index(plugin, s.label)
        if Qor.check(index ~= nil, "the plug-in offers the parameter " .. s.label) then
            ARDOUR.LuaAPI.set_plugin_insert_param(insert, index, s.value)
        end
    end
    Qor.run_for(0.5)
    check_parameters(insert, plugin, "before saving")

    Qor.check(session:save_state("", false, false, false, false, false) == 0, "the session saved")
    local chunk = saved_chunk(ARDOUR.LuaAPI.build_filename(dir, SESSION .. ".ardour"), ids.id)
    check_chunk(chunk)
    return chunk
end

local function second_run(id, chunk)
    local session, dir = Qor.load_session(SESSION)
    local track = Qor.find_track(session, TRACK)
    local processor = track:nth_plugin(0)
    if not Qor.check(not processor:isnil(), "the reloaded track has its plug-in") then
        return
    end
    local insert = processor:to_insert()
    local plugin = insert:plugin(0)
    Qor.check(plugin:name() == PLUGIN, "the reloaded plug-in is \"" .. plugin:name() .. "\"")
    check_parameters(insert, plugin, "after reloading")
    Qor.run_for(0.5)
    Qor.check(Qor.insert_stats(insert) ~= nil, "the reloaded plug-in processes audio")
    Qor.check(session:save_state("reloaded", false, false, false, false, false) == 0,
        "the reloaded session saved as a second snapshot")
    local again = saved_chunk(ARDOUR.LuaAPI.build_filename(dir, "reloaded.ardour"), id)
    check_chunk(again)
    Qor.check(chunk ~= nil and again == chunk, "the chunk came back unchanged")
end

Qor.start_dummy("Pink Noise")
local ids = {}
local ok, chunk = pcall(first_run, ids)
if not Qor.check(ok, "first session" .. (ok and "" or (": " .. tostring(chunk)))) then
    chunk = nil
end
Qor.close_session()
if ok then
    local reloaded, err = pcall(second_run, ids.id, chunk)
    Qor.check(reloaded, "reloaded session" .. (reloaded and "" or (": " .. tostring(err))))
    Qor.close_session()
end
Qor.finish()
